#pragma once
// The entries of the MP3 list, one object per row that carries its path, so
// the paths (PathList) can never drift from the rows. The six columns are
// worked out from each entry's facts when the view asks. No widgets here.
#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/Journal.h"
#include "core/Playlist.h"

// Which cells a row has after its name and folder.
enum class ListCells : std::uint8_t {
  None,  // name and folder only (a playlist line naming no file, a VBR line of a playlist)
  Vbr,   // Bitrate "VBR", the other three empty
  Full,  // Bitrate, Tid, KHz and Stereo
};

struct TListEntry {
  QString Path;  // as added (normally absolute)
  // The playlist line the entry was read from when that line is not Path's
  // own bytes (a line read as Windows-1252): a save writes it back as it was.
  QByteArray PlaylistLine{};
  ListCells Cells = ListCells::None;
  std::int32_t BitRate = 0;        // kbit/s
  std::int32_t Seconds = 0;        // play time; shown as Tid when BitRate > 0
  std::int32_t SampleRate = 0;     // Hz
  std::uint8_t ChannelMode = 255;  // as the header probe gives it
};

// (No signals of its own, so no Q_OBJECT: the logic library needs no moc.)
class Mp3ListModel final : public QAbstractTableModel {
 public:
  enum Column { Latnamn, Sokvag, Bitrate, Tid, KHz, Stereo, ColumnCount };

  explicit Mp3ListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Rows never have children: the view then skips looking for them.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int Count() const { return static_cast<int>(entries_.size()); }
  const TListEntry& Entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }
  // The text of a cell as the view shows it ("" for a cell the row lacks).
  QString Cell(int row, int column) const;
  // The paths of all entries in row order.
  QStringList PathList() const;
  // The entries in row order as a saved playlist writes them.
  std::vector<PlaylistEntry> PlaylistEntries() const;

  void Append(TListEntry entry);
  void Append(std::vector<TListEntry>&& more);
  void Remove(int row);
  void Clear();
  // Moves the entry at row `from` in front of the entry at row `before`
  // (Count() for the end). False when that changes nothing.
  bool Move(int from, int before);
  // Entries whose file now has another path take the new one (the row's
  // cells stay: a rename or a move changes no stream fact) and are saved as
  // that path from then on.
  void FollowMoves(const std::vector<FileMove>& moves);

 private:
  std::vector<TListEntry> entries_;
};

// The cells of an entry: "Låtnamn" is the part of the path after its last
// "/", "Sökväg" the part up to and including it; names are shown as a user
// reads them (platform/NativeNames.h ShownName).
QString EntryCell(const TListEntry& entry, int column);

/*
 * Holds the MP3 list's rows as a vector of TListEntry and serves them to a Qt view as a flat table
 * of six columns. The view only asks for text: data and Cell turn an entry into cell text through
 * EntryCell each time, so no cell text is stored. Append, Remove, Clear and Move change the vector
 * only between the matching begin/end calls of QAbstractItemModel, which keeps the view's rows in
 * step. PathList and PlaylistEntries read the same vector in row order, and FollowMoves rewrites
 * paths in place.
 */
#include "Mp3ListModel.h"

#include <QHash>

#include <array>

#include "ListReading.h"
#include "platform/NativeNames.h"

namespace {

const std::array<QString, Mp3ListModel::ColumnCount> kCaptions = {QStringLiteral("Låtnamn"), QStringLiteral("Sökväg"),
                                                                  QStringLiteral("Bitrate"), QStringLiteral("Tid"),
                                                                  QStringLiteral("KHz"),     QStringLiteral("Stereo")};

}  // namespace

// With no "/" in the path, slash is -1: Latnamn becomes the whole path and Sokvag is empty. A None
// row stops after those two columns, and a Vbr row fills only Bitrate.
QString EntryCell(const TListEntry& entry, int column) {
  const qsizetype slash = entry.Path.lastIndexOf(u'/');
  switch (column) {
    case Mp3ListModel::Latnamn: return ShownName(entry.Path.mid(slash + 1));
    case Mp3ListModel::Sokvag: return ShownName(entry.Path.left(slash + 1));
    default: break;
  }
  if (entry.Cells == ListCells::None) return {};
  if (entry.Cells == ListCells::Vbr) return column == Mp3ListModel::Bitrate ? QStringLiteral("VBR") : QString();
  switch (column) {
    case Mp3ListModel::Bitrate: return QString::number(entry.BitRate);
    // Tid depends on BitRate, not on Seconds: a Full row with BitRate 0 shows a bit rate of "0"
    // and an empty Tid.
    case Mp3ListModel::Tid: return entry.BitRate > 0 ? LstFrm::MinutesText(entry.Seconds) : QString();
    case Mp3ListModel::KHz: return LstFrm::KHzText(entry.SampleRate);
    case Mp3ListModel::Stereo: return LstFrm::StereoCell(entry.ChannelMode);
    default: return {};
  }
}

Mp3ListModel::Mp3ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int Mp3ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int Mp3ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant Mp3ListModel::data(const QModelIndex& index, int role) const {
  // A row past Count() gives an empty QVariant instead of indexing out of the vector.
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole) return Cell(index.row(), index.column());
  // Bitrate and Tid are centred here and in headerData alike, so each header lines up with its
  // cells.
  if (role == Qt::TextAlignmentRole && (index.column() == Bitrate || index.column() == Tid))
    return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

QVariant Mp3ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
  if (role == Qt::DisplayRole) return kCaptions[static_cast<std::size_t>(section)];
  if (role == Qt::TextAlignmentRole && (section == Bitrate || section == Tid))
    return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

Qt::ItemFlags Mp3ListModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
}

QString Mp3ListModel::Cell(int row, int column) const { return EntryCell(Entry(row), column); }

QStringList Mp3ListModel::PathList() const {
  QStringList paths;
  paths.reserve(Count());
  for (const TListEntry& e : entries_) paths << e.Path;
  return paths;
}

std::vector<PlaylistEntry> Mp3ListModel::PlaylistEntries() const {
  std::vector<PlaylistEntry> lines;
  lines.reserve(entries_.size());
  for (const TListEntry& e : entries_) lines.push_back({e.Path, e.PlaylistLine});
  return lines;
}

void Mp3ListModel::Append(TListEntry entry) {
  beginInsertRows({}, Count(), Count());
  entries_.push_back(std::move(entry));
  endInsertRows();
}

// The insert range is the new row span. For example, with 3 rows and 2 more, the range is 3..4.
// Clearing `more` afterwards leaves the caller's buffer empty and ready to reuse (FlushRows passes
// pending_). An empty batch returns before beginInsertRows, so no empty insert is signalled.
void Mp3ListModel::Append(std::vector<TListEntry>&& more) {
  if (more.empty()) return;
  beginInsertRows({}, Count(), Count() + static_cast<int>(more.size()) - 1);
  entries_.insert(entries_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  endInsertRows();
  more.clear();
}

void Mp3ListModel::Remove(int row) {
  // An out-of-range row is ignored without signalling the view.
  if (row < 0 || row >= Count()) return;
  beginRemoveRows({}, row, row);
  entries_.erase(entries_.begin() + row);
  endRemoveRows();
}

void Mp3ListModel::Clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

// Example with 5 rows, from 1, before 4: beginMoveRows takes Qt's destination index 4. After the
// erase, the old row 4 sits at index 3, so the entry is inserted at 4-1=3, in front of it. before
// equal to from or from+1 would leave the order as it is, and Qt refuses such a move, so both
// return false first.
bool Mp3ListModel::Move(int from, int before) {
  if (from < 0 || from >= Count() || before < 0 || before > Count()) return false;
  if (before == from || before == from + 1) return false;
  if (!beginMoveRows({}, from, from, {}, before)) return false;
  TListEntry moving = std::move(entries_[static_cast<std::size_t>(from)]);
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + (before > from ? before - 1 : before), std::move(moving));
  endMoveRows();
  return true;
}

void Mp3ListModel::FollowMoves(const std::vector<FileMove>& moves) {
  if (moves.empty() || entries_.empty()) return;
  QHash<QString, QString> to;
  to.reserve(qsizetype(moves.size()));
  for (const FileMove& m : moves) to.insert(m.From, m.To);
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    const auto it = to.constFind(entries_[row].Path);
    if (it == to.constEnd()) continue;
    entries_[row].Path = *it;
    entries_[row].PlaylistLine.clear();
    emit dataChanged(index(int(row), Latnamn), index(int(row), Sokvag));
  }
}

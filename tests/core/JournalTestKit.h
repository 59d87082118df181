#pragma once
// What the journal's tests share: the bytes of a folder, a tag write and a
// command run under the journal.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <array>
#include <map>

#include "core/Journal.h"
#include "core/JournalUndo.h"
#include "core/JournalledRun.h"
#include "formats/ID3v1Writer.h"
#include "platform/NativeNames.h"

namespace JournalTestKit {

// Every file below a folder, hidden ones too, by its path relative to it,
// with a hash of its bytes.
inline std::map<QString, QByteArray> Hashes(const QString& root) {
  std::map<QString, QByteArray> hashes;
  const QDir dir(root);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly))
      hashes[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().left(16);
    else
      hashes[name] = "?";
  }
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    for (const auto& [name, hash] : Hashes(dir.filePath(sub))) hashes[sub + u'/' + name] = hash;
  return hashes;
}

inline QByteArray Block(const std::string& title) {
  const auto block = BuildID3v1Block({.Title = title, .Artist = "Artist"});
  return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
}

// A tag write of the file at path: appended, or the last 128 bytes replaced.
inline PlannedChange TagWrite(const QString& path, const std::string& title, bool append) {
  const QByteArray block = Block(title);
  PlannedChange p;
  p.Change = TagChange(path, *ReadFileState(path), block, append);
  p.Make = [path, block, append] {
    std::array<std::uint8_t, 128> bytes{};
    std::copy(block.begin(), block.end(), bytes.begin());
    return WriteID3v1Block(NativePath(path), bytes, !append) == ID3v1WriteResult::Ok;
  };
  return p;
}

// Runs one command of the given changes under the journal; the journal's
// error, if any.
inline QString Record(Journal& journal, const QString& label, std::vector<PlannedChange> changes) {
  QString error;
  RunJournalled(journal, label, [&](ChangeLog* log, QString& e) {
    JournalledRun(log).Run(
        int(changes.size()), [&](int i) { return std::optional<PlannedChange>(changes[std::size_t(i)]); },
        [](int, bool) {}, e);
    error = e;
  });
  return error;
}

// Takes back the newest command as the menu item does, recording what was
// done with; the changes still to take back go to *rest.
inline UndoResult Undo(Journal& journal, int* rest = nullptr) {
  QStringList setAside;
  const std::optional<JournalCommand> command = journal.LatestCommand(setAside);
  if (!command) return {};
  UndoResult result = UndoCommand(*command);
  const int left = journal.Settle(*command, result.Settled, result.Identities);
  if (rest) *rest = left;
  return result;
}

inline QString Caption(Journal& journal) {
  QStringList setAside;
  const std::optional<JournalSummary> latest = journal.Latest(setAside);
  return latest ? UndoCaption(latest->Label, latest->FilesChanged, latest->Rest) : QString();
}

}  // namespace JournalTestKit

#include "FolderScan.h"

#include <dirent.h>

#include <cstring>

#include <QFile>
#include <QSet>
#include <memory>

#include "Morv.h"
#include "NameRules.h"
#include "Paths.h"
#include "QuickProbe.h"
#include "ReadAhead.h"
#include "platform/NativeNames.h"

void FileLists::ClearFilterLists() {
  WithId3v1.clear();
  WithId3v2.clear();
  WithoutTag.clear();
  BadNames.clear();
}

QStringList ListAudioFiles(const QString& folder) {
  const QString prefix = WithTrailingSeparator(folder);
  QStringList mp3, wma;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeName(prefix).constData()), ::closedir);
  if (!dir) return {};
  // One pass over the directory; the MP3 files go first in the result.
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string_view name(e->d_name);
    if (HasExtension(name, ".mp3"))
      mp3 << prefix + DecodeName(name);
    else if (HasExtension(name, ".wma"))
      wma << prefix + DecodeName(name);
  }
  return mp3 + wma;
}

void ClassifyFiles(FileLists& lists, const std::function<void(int)>& step) {
  const std::size_t count = std::size_t(lists.AllFiles.size());
  // The reads run ahead on reader threads; the tag kinds are filed here, in
  // the listing's order, as a one-by-one scan would file them.
  // The readers share a copy of the list (not its entries' storage), so the
  // list itself may change while they run.
  const QStringList files = lists.AllFiles;
  ReadAhead<ProbeBytes> reads(count, [&files] {
    return [&files](std::size_t i) { return ReadProbeBytes(NativePath(files[qsizetype(i)]), 0); };
  });
  for (int i = 0; i < lists.AllFiles.size(); ++i) {
    const QString& entry = lists.AllFiles[i];
    switch (ProbeTags(*reads.Next()).Svar.TagKind) {
      case Morv::TagKindV1: lists.WithId3v1 << entry; break;
      case Morv::TagKindV2: lists.WithId3v2 << entry; break;
      case Morv::TagKindBoth:
        lists.WithId3v1 << entry;
        lists.WithId3v2 << entry;
        break;
      default: lists.WithoutTag << entry; break;
    }
    if (step) step(i);
  }
  for (const QString& entry : lists.AllFiles)
    if (!HarID3Namn(entry)) lists.BadNames << entry;
}

QStringList FilterEntries(const FileLists& lists, int filter) {
  QStringList names;
  auto addAll = [&](const QStringList& from) {
    names.reserve(from.size());
    for (const QString& e : from) names << FileNamePart(e);
  };
  switch (filter) {
    case FilterWithId3v1: {
      // Only files without an ID3v2 tag: an entry also in WithId3v2 is skipped.
      const QSet<QString> v2(lists.WithId3v2.begin(), lists.WithId3v2.end());
      for (const QString& e : lists.WithId3v1)
        if (!v2.contains(e)) names << FileNamePart(e);
      break;
    }
    case FilterWithoutId3v1: addAll(lists.WithoutTag); break;
    case FilterBadName: addAll(lists.BadNames); break;
    case FilterWithId3v2: addAll(lists.WithId3v2); break;
    default: addAll(lists.AllFiles); break;
  }
  return names;
}

QString FilterInfoText(int filter) {
  switch (filter) {
    case FilterWithId3v1: return QStringLiteral("med ID3v1 (endast)");
    case FilterWithoutId3v1: return QStringLiteral("utan ID3Tagv1");
    case FilterBadName: return QStringLiteral("med felaktig namnstruktur");
    case FilterWithId3v2: return QStringLiteral("med ID3Tagv2");
    default: return {};
  }
}

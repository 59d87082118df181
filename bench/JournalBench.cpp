/*
 * Measures the journal's cost on two batches: tags taken from names in one folder, and renames
 * taken from tags in another. Setup writes count audio-only files to be tagged, and count files
 * whose ID3v1 artist and title give their new names, removing any file already at a new name. Each
 * batch runs without a change log and then through RunJournalled on the same Journal, in turn,
 * read by the median. The renamed files are put back under their old names before each round.
 */
#include "JournalBench.h"

#include <sys/stat.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "BenchKit.h"
#include "Fixtures.h"
#include "core/Journal.h"
#include "core/JournalledRun.h"
#include "core/QuickProbe.h"
#include "fixing/NameFromTag.h"
#include "fixing/TagFromName.h"

JournalFigures MeasureJournal(const std::string& folder, int count, int rounds) {
  const QString tags = QString::fromStdString(folder) + QStringLiteral("/journal-tags");
  const QString renames = QString::fromStdString(folder) + QStringLiteral("/journal-renames");
  QDir().mkpath(tags);
  QDir().mkpath(renames);
  const Fx::Bytes audio = Fx::Frames(Fx::Mp{}, 24);
  QStringList tagNames, oldNames, newNames;
  for (int i = 0; i < count; ++i) {
    tagNames << QStringLiteral("Artist %1 - Title.mp3").arg(i, 5, 10, QChar(u'0'));
    oldNames << QStringLiteral("track %1.mp3").arg(i, 5, 10, QChar(u'0'));
    newNames << QStringLiteral("Kent %1 - Sång.mp3").arg(i, 5, 10, QChar(u'0'));
    Fx::WriteFile((tags + u'/' + tagNames.back()).toStdString(), audio);
    const std::string title = "S\xe5ng";
    // renameBack expects the batch to produce exactly newNames, so the artist carries the same
    // five-digit padding as those names.
    const std::string artist = "Kent " + QString::number(i).rightJustified(5, u'0').toStdString();
    Fx::WriteFile((renames + u'/' + oldNames.back()).toStdString(),
                  Fx::Cat({audio, Fx::ID3v1({.title = title, .artist = artist})}));
    ::unlink((renames + u'/' + newNames.back()).toUtf8().constData());
  }
  Journal journal(QString::fromStdString(folder) + QStringLiteral("/journal"));

  // Every round replaces the blocks the round before wrote (the first appends).
  auto tagBatch = [&](bool journalled) {
    QString error;
    auto run = [&](ChangeLog* log, QString& e) {
      Fixing::TagFromNameBatch(
          tags, tagNames, true, {}, log, [] {}, e);
    };
    if (journalled) {
      RunJournalled(journal, QStringLiteral("Fixa ID3Tagarna"), run);
    } else {
      // Without the journal, the batch gets a null change log.
      run(nullptr, error);
    }
  };
  auto renameBatch = [&](bool journalled) {
    QString error;
    auto run = [&](ChangeLog* log, QString& e) {
      Fixing::NameFromTagBatch(
          renames, oldNames, log, [] {}, e);
    };
    if (journalled) {
      RunJournalled(journal, QStringLiteral("Fixa namnen"), run);
    } else {
      run(nullptr, error);
    }
  };
  // Renames every file back to its old name and ignores failures, relying on the batch having
  // renamed each one to its newNames entry.
  auto renameBack = [&] {
    for (int i = 0; i < count; ++i)
      ::rename((renames + u'/' + newNames[i]).toUtf8().constData(),
               (renames + u'/' + oldNames[i]).toUtf8().constData());
  };

  JournalFigures f;
  tagBatch(false);  // warm up: the first round appends
  renameBatch(false);
  // The warm-up's renames are undone so the first measured round starts from the old names.
  renameBack();
  f.tags = ByMedian(Alternate([&] { tagBatch(false); }, [&] { tagBatch(true); }, rounds));
  // Every rename batch starts from the old names; putting them back is not measured.
  bool renamed = false;
  f.renames = ByMedian(Alternate(
      [&] {
        renameBatch(false);
        renamed = true;
      },
      [&] {
        renameBatch(true);
        renamed = true;
      },
      rounds,
      [&] {
        // This runs before each floor run and each work run, and the flag skips the renaming back
        // when nothing has been renamed since.
        if (renamed) renameBack();
        renamed = false;
      }));
  // The last work run's renames are undone, so the folder is left as it was made.
  if (renamed) renameBack();
  return f;
}

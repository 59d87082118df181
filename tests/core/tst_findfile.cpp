// Finding the files of a folder tree, for the MP3 list and the search: the
// order, the kinds of entry, the guard against link loops, direct paths
// before links, the kernel's file systems left out, folders that cannot be
// read, names that are not UTF-8, stopping, and the list order.
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "Fixtures.h"
#include "PlainPermissions.h"
#include "core/FindFile.h"
#include "platform/NativeNames.h"

using Fx::Bytes;

namespace {

void Put(const QString& path, const Bytes& bytes) { Fx::WriteFile(EncodeName(path).toStdString(), bytes); }

QStringList Sorted(QStringList l) {
  l.sort();
  return l;
}

}  // namespace

class TestFindFile : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void findFile();
  void findFileFollowsLinksOnce();
  void directPathsBeforeLinks();
  void pseudoFileSystems_data();
  void pseudoFileSystems();
  void stopEndsTheWalk();
  void findFileKeepsNameBytes();
  void filesOnly();
  void unreadableFolders_data();
  void unreadableFolders();
  void sortPaths_data();
  void sortPaths();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestFindFile::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestFindFile::findFile() {
  QDir d(dir_->path());
  for (const char* f : {"a.mp3", "B.MP3", ".dold.mp3", "noter.txt", "mp3", "sub/c.mp3", "sub/djup/d.Mp3"}) {
    d.mkpath(QFileInfo(d.filePath(f)).path());
    Put(d.filePath(f), {1});
  }
  d.mkpath("mapp.mp3");  // a folder whose name matches is listed too
  Put(d.filePath("mapp.mp3/e.mp3"), {1});
  const QString root = dir_->path() + u'/';

  QStringList searched;
  FindFileProgress progress;
  progress.searching = [&](const QString& folder) { searched << folder; };
  const QStringList flat = FindFile(root + "*.mp3", false, progress);
  QCOMPARE(Sorted(flat), Sorted({root + "a.mp3", root + "B.MP3", root + ".dold.mp3", root + "mapp.mp3"}));
  QCOMPARE(searched, QStringList{root});

  const QStringList deep = FindFile(root + "*.mp3", true);
  QCOMPARE(Sorted(deep), Sorted({root + "a.mp3", root + "B.MP3", root + ".dold.mp3", root + "mapp.mp3",
                                 root + "mapp.mp3/e.mp3", root + "sub/c.mp3", root + "sub/djup/d.Mp3"}));
  // The folder's own files come before those of its subfolders.
  QCOMPARE(Sorted(deep.mid(0, 4)), Sorted(flat));
  QCOMPARE(FindFile(dir_->filePath("saknas/") + "*.mp3", true), QStringList{});
}

// Links back up the tree and a second link to the same folder: every real
// folder is searched once, and the search ends.
void TestFindFile::findFileFollowsLinksOnce() {
  QDir d(dir_->path());
  d.mkpath("Musik/Skiva");
  Put(d.filePath("Musik/a.mp3"), {1});
  Put(d.filePath("Musik/Skiva/b.mp3"), {1});
  QVERIFY(QFile::link(d.filePath("Musik"), d.filePath("Musik/Skiva/upp")));
  QVERIFY(QFile::link(d.filePath("Musik/Skiva"), d.filePath("Musik/samma")));
  QVERIFY(QFile::link(d.filePath("Musik"), d.filePath("Musik/sig själv")));
  const QString root = d.filePath("Musik/");
  const QStringList found = FindFile(root + "*.mp3", true);
  QCOMPARE(found, QStringList({root + "a.mp3", root + "Skiva/b.mp3"}));
}

// A folder reached both directly and through a link is listed under its own
// path, whichever the file system lists first: one pair with the link made
// before the folder, one with it made after.
void TestFindFile::directPathsBeforeLinks() {
  QDir d(dir_->path());
  for (const bool linkFirst : {true, false}) {
    const QString pair = linkFirst ? QStringLiteral("först") : QStringLiteral("sist");
    d.mkpath(pair);
    auto link = [&] { QVERIFY(QFile::link(d.filePath(pair + "/skiva/inne"), d.filePath(pair + "/genväg"))); };
    if (linkFirst) link();
    d.mkpath(pair + "/skiva/inne");
    Put(d.filePath(pair + "/skiva/inne/a.mp3"), {1});
    if (!linkFirst) link();
  }
  // Only a link leads to this one: it is listed under the link.
  d.mkpath("utanför/mapp");
  Put(d.filePath("utanför/mapp/c.mp3"), {1});
  d.mkpath("rot");
  QVERIFY(QFile::link(d.filePath("först"), d.filePath("rot/först")));
  QVERIFY(QFile::link(d.filePath("sist"), d.filePath("rot/sist")));
  QVERIFY(QFile::link(d.filePath("utanför/mapp"), d.filePath("rot/först/skiva/ut")));
  for (const FindKinds kinds : {FindKinds::Any, FindKinds::FilesOnly}) {
    const QStringList found = FindFile(dir_->path() + "/*.mp3", true, {}, kinds);
    QCOMPARE(Sorted(found), Sorted({d.filePath("först/skiva/inne/a.mp3"), d.filePath("sist/skiva/inne/a.mp3"),
                                    d.filePath("utanför/mapp/c.mp3")}));
    QCOMPARE(Sorted(FindFile(d.filePath("rot/") + "*.mp3", true, {}, kinds)),
             Sorted({d.filePath("rot/först/skiva/inne/a.mp3"), d.filePath("rot/först/skiva/ut/c.mp3"),
                     d.filePath("rot/sist/skiva/inne/a.mp3")}));
  }
}

void TestFindFile::pseudoFileSystems_data() {
  QTest::addColumn<QString>("target");   // a folder a link in the tree leads to
  QTest::addColumn<QByteArray>("type");  // its file system, as mounted here
  QTest::addColumn<bool>("entered");
  QTest::newRow("proc") << "/proc" << QByteArray("proc") << false;
  QTest::newRow("sysfs") << "/sys" << QByteArray("sysfs") << false;
  QTest::newRow("devtmpfs") << "/dev" << QByteArray("devtmpfs") << false;
  QTest::newRow("cgroup2") << "/sys/fs/cgroup" << QByteArray("cgroup2") << false;
  QTest::newRow("cgroup2 beside cgroup") << "/sys/fs/cgroup/unified" << QByteArray("cgroup2") << false;
  // The type number of tmpfs is devtmpfs's too: its files are the user's.
  QTest::newRow("tmpfs") << "/dev/shm" << QByteArray("tmpfs") << true;
}

// The file systems that show the kernel's state are never entered, whether
// reached through a link or searched themselves (a search of "/" would
// otherwise list files under /proc/<pid>/cwd, reached before their own
// folders, and walk the machine again through /proc/<pid>/root).
void TestFindFile::pseudoFileSystems() {
  QFETCH(QString, target);
  QFETCH(QByteArray, type);
  QFETCH(bool, entered);
  const QStorageInfo mount(target);
  if (!mount.isValid() || mount.rootPath() != target || mount.fileSystemType() != type)
    QSKIP(qPrintable(target + " is not " + type + " here"));
  std::unique_ptr<QTemporaryDir> inside;
  if (entered) {
    inside = std::make_unique<QTemporaryDir>(target + "/quindle-XXXXXX");
    QVERIFY(inside->isValid());
    Put(inside->filePath("a.mp3"), {1});
  }
  const QString root = dir_->path() + u'/';
  Put(root + "b.mp3", {1});
  // An entered file system is reached at a folder of this test's own: other
  // runs may keep files of theirs in it at the same time.
  QVERIFY(QFile::link(entered ? inside->path() : target, root + "länk"));
  // Every folder the walk enters; one beyond the link ends it (a walk of
  // /proc is long).
  QStringList searched;
  FindFileProgress progress;
  progress.searching = [&](const QString& folder) { searched << folder; };
  progress.stop = [&] { return !entered && searched.size() > 1; };
  for (const FindKinds kinds : {FindKinds::Any, FindKinds::FilesOnly}) {
    searched.clear();
    const QStringList found = FindFile(root + "*.mp3", true, progress, kinds);
    if (entered) {
      const QString via = root + "länk/a.mp3";
      QCOMPARE(found, QStringList({root + "b.mp3", via}));
    } else {
      QCOMPARE(found, QStringList{root + "b.mp3"});
      QCOMPARE(searched, QStringList{root});
      searched.clear();
      QCOMPARE(FindFile(target + "/*.mp3", true, progress, kinds), QStringList{});
      QCOMPARE(searched, QStringList{});
    }
  }
}

// The walk ends at the entry after which stop() says so.
void TestFindFile::stopEndsTheWalk() {
  QDir d(dir_->path());
  for (int i = 0; i < 5; ++i) {
    d.mkpath(QStringLiteral("m%1").arg(i));
    Put(d.filePath(QStringLiteral("m%1/a.mp3").arg(i)), {1});
  }
  int entries = 0;
  QStringList searched;
  FindFileProgress progress;
  progress.searching = [&](const QString& folder) { searched << folder; };
  progress.entry = [&] { ++entries; };
  progress.stop = [&] { return searched.size() == 3; };
  const QStringList found = FindFile(dir_->path() + "/*.mp3", true, progress);
  QCOMPARE(searched.size(), 3);
  // The root's five folders, then the one entry of each of the next two.
  QCOMPARE(entries, 5 + 1 + 1);
  QCOMPARE(found.size(), 2);
}

void TestFindFile::findFileKeepsNameBytes() {
  const QString folder = dir_->filePath(DecodeName(QByteArray("Sk\xe5p")));
  QVERIFY(::mkdir(EncodeName(folder).constData(), 0755) == 0);
  const QString file = folder + u'/' + DecodeName(QByteArray("K\xf6r.mp3"));
  Put(file, {1, 2, 3});
  const QStringList found = FindFile(dir_->path() + u'/' + "*.mp3", true);
  QCOMPARE(found, QStringList{file});
  QCOMPARE(Fx::ReadFile(EncodeName(found[0]).toStdString()), (Bytes{1, 2, 3}));
  ::unlink(EncodeName(file).constData());
  ::rmdir(EncodeName(folder).constData());
}

// The search's walk: folders never count as files, whatever their names, but
// are still searched; each folder with files is named once, before its first.
void TestFindFile::filesOnly() {
  QDir d(dir_->path());
  d.mkpath("rot/mapp.mp3/inne");
  d.mkpath("rot/tom");
  d.mkpath("rot/b");
  d.setPath(d.filePath("rot"));
  Put(d.filePath("a.mp3"), {1});
  Put(d.filePath("mapp.mp3/inne/c.mp3"), {1});
  Put(d.filePath("b/d.mp3"), {1});
  Put(d.filePath("b/e.MP3"), {1});
  Put(d.filePath("tom/noter.txt"), {1});
  QDir(dir_->path()).mkpath("annan");
  Put(dir_->filePath("annan/z.mp3"), {1});
  QVERIFY(QFile::link(dir_->filePath("annan"), d.filePath("länk.mp3")));  // a link to a folder
  QVERIFY(QFile::link(d.filePath("a.mp3"), d.filePath("f.mp3")));         // a link to a file counts
  QVERIFY(QFile::link(d.filePath("borta"), d.filePath("g.mp3")));         // so does a broken one
  QVERIFY(::mkfifo(QFile::encodeName(d.filePath("h.mp3")).constData(), 0600) == 0);
  const QString root = d.path() + u'/';

  QStringList named;
  FindFileProgress progress;
  progress.matchIn = [&](const QString& folder) { named << folder; };
  const QStringList found = FindFile(root + "*.mp3", true, progress, FindKinds::FilesOnly);
  QCOMPARE(Sorted(found.mid(0, 4)), Sorted({root + "a.mp3", root + "f.mp3", root + "g.mp3", root + "h.mp3"}));
  QCOMPARE(Sorted(found.mid(4)),
           Sorted({root + "mapp.mp3/inne/c.mp3", root + "b/d.mp3", root + "b/e.MP3", root + "länk.mp3/z.mp3"}));
  QCOMPARE(named.size(), 4);
  QCOMPARE(named[0], root);
  QCOMPARE(Sorted(named.mid(1)), Sorted({root + "mapp.mp3/inne/", root + "b/", root + "länk.mp3/"}));
  // Folder by folder: the files of b follow its name.
  const qsizetype b = found.indexOf(root + "b/d.mp3");
  QVERIFY(found.indexOf(root + "b/e.MP3") == b + 1 || found.indexOf(root + "b/e.MP3") == b - 1);
}

void TestFindFile::unreadableFolders_data() {
  QTest::addColumn<bool>("filesOnly");
  QTest::newRow("the list's walk") << false;
  QTest::newRow("the search's walk") << true;
}

// A folder without read permission is passed over; the rest is found. The
// folder searched itself unreadable: nothing.
void TestFindFile::unreadableFolders() {
  QFETCH(bool, filesOnly);
  QDir d(dir_->path());
  d.mkpath("Musik/Låst/Inne");
  d.mkpath("Musik/Öppen");
  Put(d.filePath("Musik/a.mp3"), {1});
  Put(d.filePath("Musik/Låst/b.mp3"), {1});
  Put(d.filePath("Musik/Låst/Inne/c.mp3"), {1});
  Put(d.filePath("Musik/Öppen/d.mp3"), {1});
  const QByteArray locked = EncodeName(d.filePath("Musik/Låst"));
  QVERIFY(::chmod(locked.constData(), 0) == 0);
  const FindKinds kinds = filesOnly ? FindKinds::FilesOnly : FindKinds::Any;
  const QString root = d.filePath("Musik/");
  QStringList found, alone;
  {
    PlainPermissions plain;
    QVERIFY(plain.IsValid());
    found = FindFile(root + "*.mp3", true, {}, kinds);
    alone = FindFile(root + "Låst/*.mp3", true, {}, kinds);
  }
  ::chmod(locked.constData(), 0755);
  QCOMPARE(found, QStringList({root + "a.mp3", root + "Öppen/d.mp3"}));
  QCOMPARE(alone, QStringList{});
}

void TestFindFile::sortPaths_data() {
  QTest::addColumn<QStringList>("paths");
  QTest::addColumn<QStringList>("sorted");
  // clang-format off
  QTest::newRow("Swedish, case ignored")
      << QStringList{"/m/ö.mp3", "/m/b.mp3", "/m/Å.mp3", "/m/A.mp3", "/m/Z.mp3", "/m/ä.mp3", "/m/sub/c.mp3"}
      << QStringList{"/m/A.mp3", "/m/b.mp3", "/m/sub/c.mp3", "/m/Z.mp3", "/m/Å.mp3", "/m/ä.mp3", "/m/ö.mp3"};
  // The whole path counts, not the folder first.
  QTest::newRow("folders among names") << QStringList{"/a/c.mp3", "/a/b/x.mp3", "/a/d/y.mp3"}
                                       << QStringList{"/a/b/x.mp3", "/a/c.mp3", "/a/d/y.mp3"};
  QTest::newRow("common start inside a name") << QStringList{"/m/ab/x.mp3", "/m/aa.mp3"}
                                              << QStringList{"/m/aa.mp3", "/m/ab/x.mp3"};
  QTest::newRow("different roots") << QStringList{"/x/a.mp3", "/b/a.mp3"} << QStringList{"/b/a.mp3", "/x/a.mp3"};
  QTest::newRow("one") << QStringList{"/m/a.mp3"} << QStringList{"/m/a.mp3"};
  // clang-format on
  // Thousands of names are keyed in two halves: the order must be the one a
  // plain comparison of every pair gives.
  QStringList many;
  const QString letters = QStringLiteral("aÅbÄcÖzAäBöCZå");
  for (int i = 0; i < 3001; ++i)
    many << QStringLiteral("/m/%1%2.mp3").arg(letters[(i * 7) % letters.size()]).arg((i * 7919) % 3001);
  QStringList expected = many;
  QCollator collator{QLocale(QLocale::Swedish)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const QString& a, const QString& b) { return collator.compare(a.mid(3), b.mid(3)) < 0; });
  QTest::newRow("thousands") << many << expected;
}

void TestFindFile::sortPaths() {
  QFETCH(QStringList, paths);
  QFETCH(QStringList, sorted);
  SortPaths(paths);
  QCOMPARE(paths, sorted);
}

QTEST_GUILESS_MAIN(TestFindFile)
#include "tst_findfile.moc"

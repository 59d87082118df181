// The write-protection question and the report's status line.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeDialogs.h"
#include "core/FailureReport.h"
#include "core/WriteProtection.h"

namespace {

// Reads the permission bits of path, including the setuid, setgid and sticky bits kept by the
// 07777 mask. A file that stat cannot find reads as 0, which is what the "gone" row expects for
// modeAfter.
uint ModeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

class TestWriteProtection : public QObject {
  Q_OBJECT

 private slots:
  void skrivSkydd_data();
  void skrivSkydd();
  void statusText();
};

// Each row gives the starting mode, whether the file exists, which answer is scripted, the
// expected return of SkrivSkydd and the mode expected afterwards. In the Yes row only the owner's
// write bit 0200 is added: 04555 | 0200 = 04755, so the setuid bit survives.
void TestWriteProtection::skrivSkydd_data() {
  QTest::addColumn<uint>("mode");
  QTest::addColumn<bool>("exists");
  QTest::addColumn<int>("answer");  // -1 no question, 0 No, 1 Yes
  QTest::addColumn<bool>("stillProtected");
  QTest::addColumn<uint>("modeAfter");
  QTest::newRow("writable: no question") << 0644u << true << -1 << false << 0644u;
  QTest::newRow("read-only, Yes: owner's write bit back, the rest kept") << 04555u << true << 1 << false << 04755u;
  QTest::newRow("read-only, No: unchanged") << 0444u << true << 0 << true << 0444u;
  QTest::newRow("gone: no question") << 0u << false << -1 << false << 0u;
}

void TestWriteProtection::skrivSkydd() {
  QFETCH(uint, mode);
  QFETCH(bool, exists);
  QFETCH(int, answer);
  QFETCH(bool, stillProtected);
  QFETCH(uint, modeAfter);
  QTemporaryDir tmp;
  const QString name = QStringLiteral("Åsa - Ö.mp3");
  const QString path = QDir(tmp.path()).filePath(name);
  if (exists) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The mode is set after the file is closed, because the mode given at creation depends on the
    // umask. With 0444 nobody may write the file.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
  }
  // For rows with answer -1 nothing is scripted, so any question SkrivSkydd asked would be
  // unexpected and would fail the row.
  FakeDialogs dialogs;
  if (answer == 1) dialogs.answerYes();
  if (answer == 0) dialogs.answerNo();

  QCOMPARE(SkrivSkydd(path, name), stillProtected);
  // The mode is checked even when no question was asked. This proves that a No answer, or a file
  // that was already writable, leaves the bits untouched.
  QCOMPARE(ModeOf(path), modeAfter);
  if (answer >= 0) {
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown()[0].kind, Dialogs::Kind::Question);
    QCOMPARE(dialogs.shown()[0].caption, QStringLiteral("Bekräfta"));
    QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Filen Åsa - Ö.mp3 är skrivskyddad! Ska jag ta bort det?"));
  } else {
    QVERIFY(dialogs.shown().isEmpty());
  }
}

// The expected line shows two spaces after each comma and no space after each colon.
void TestWriteProtection::statusText() {
  FailureReport counts;
  counts.AntNamnfel = 1;
  counts.AntSkrivfel = 1;
  counts.AntID3Skrivskydd = 1;
  QCOMPARE(FailureStatusText(3, 12, counts),
           QStringLiteral("Antal filer som inte blev fixade:3 av 12,  Namnfel:1,  Skrivfel:1,  ID3Skrivskydd:1"));
  // Plain decimal, also where the locale groups digits.
  QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
  // 12345 is a five-digit count. A Swedish locale would group its digits, so this shows that the
  // numbers are formatted without the default locale.
  counts.AntNamnfel = 12345;
  QCOMPARE(
      FailureStatusText(12345, 20000, counts),
      QStringLiteral("Antal filer som inte blev fixade:12345 av 20000,  Namnfel:12345,  Skrivfel:1,  ID3Skrivskydd:1"));
  // Puts the C locale back so the Swedish default does not carry over past this function.
  QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(TestWriteProtection)
#include "tst_writeprotection.moc"

// The update check without its window: the first line of "latest.txt", the
// addresses from the settings file, and the check's state texts against a
// web server on the loopback address.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "LoopbackWebServer.h"
#include "platform/SettingsStore.h"
#include "settings/UpdateCheck.h"

namespace {

// QVERIFY returns only from this helper when the open fails, so the calling test goes on and fails
// later on the file's content.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class tst_UpdateCheck : public QObject {
  Q_OBJECT

 private slots:
  void firstLine_data();
  void firstLine();
  void addresses();
  void check_data();
  void check();
};

// Each row gives a file's bytes and whether FirstLineOf returns a line, and which; CR LF, LF and
// CR each end the line, and spaces and tabs before the end are kept.
void tst_UpdateCheck::firstLine_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("hasLine");
  QTest::addColumn<QString>("line");
  QTest::newRow("CR LF") << QByteArray("1.1.0 (build 14)\r\nNyheter\r\n") << true << "1.1.0 (build 14)";
  QTest::newRow("LF") << QByteArray("1.1.0\nb") << true << "1.1.0";
  QTest::newRow("CR") << QByteArray("1.1.0\rb") << true << "1.1.0";
  QTest::newRow("no line end") << QByteArray("1.1.0") << true << "1.1.0";
  QTest::newRow("kept as read") << QByteArray("  1.1.0 \t\r\n") << true << "  1.1.0 \t";
  // A file that begins with a line end still has a first line, the empty one, while an empty file
  // has none, so has_value tells the two apart.
  QTest::newRow("empty first line") << QByteArray("\r\n1.1.0") << true << "";
  QTest::newRow("empty file") << QByteArray() << false << "";
  QTest::newRow("UTF-8") << QByteArray("1.1 – sommar\n") << true << "1.1 – sommar";
  // The byte 0xF6 is not valid UTF-8, and the expected text shows that such a line is read as
  // Windows-1252 instead.
  QTest::newRow("Windows-1252") << QByteArray("1.1 h\xf6st\n") << true << "1.1 höst";
  // A single line of 100000 bytes with no end yields only its first 65536 characters.
  QTest::newRow("one long line: 64 KiB read") << QByteArray(100000, 'x') << true << QString(64 * 1024, 'x');
}

void tst_UpdateCheck::firstLine() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, hasLine);
  QFETCH(QString, line);
  QTemporaryDir dir;
  const QString path = dir.filePath("latest.txt");
  WriteBytes(path, bytes);
  const std::optional<QString> first = FirstLineOf(path);
  QCOMPARE(first.has_value(), hasLine);
  if (hasLine) QCOMPARE(*first, line);
  // A file that does not exist gives no value at all, not an empty line.
  QVERIFY(!FirstLineOf(dir.filePath("missing.txt")));
}

void tst_UpdateCheck::addresses() {
  QTemporaryDir dir;
  // Without a store Load must give exactly the defaults, an https address whose path ends in
  // latest.txt and a valid connection test address.
  const UpdateAddresses defaults = UpdateAddresses::Load(std::nullopt);
  QCOMPARE(defaults.Update, UpdateAddresses::Defaults().Update);
  QCOMPARE(defaults.Update.scheme(), QString("https"));
  QVERIFY(defaults.Update.path().endsWith("/latest.txt"));
  QVERIFY(defaults.ConnectionTest.isValid());

  std::optional<SettingsStore> store = SettingsStore::OpenFile(dir.filePath("MorvID3.ini"));
  QVERIFY(store);
  // A store that lacks a key keeps that key's default.
  QCOMPARE(UpdateAddresses::Load(store).ConnectionTest, defaults.ConnectionTest);  // missing: the default
  store->WriteString(SettingsValue::UpdateURL, " http://example.org/q/latest.txt ");
  store->WriteString(SettingsValue::ConnectionTestURL, "http://example.net/");
  const UpdateAddresses set = UpdateAddresses::Load(store);
  // The spaces around the stored address are dropped before it becomes a QUrl.
  QCOMPARE(set.Update, QUrl("http://example.org/q/latest.txt"));
  QCOMPARE(set.ConnectionTest, QUrl("http://example.net/"));
}

void tst_UpdateCheck::check_data() {
  // Each row sets whether a server answers, the status and body it serves for /latest.txt, the
  // texts reported in order, and whether latest.txt is left and what it holds.
  QTest::addColumn<QString>("server");  // "up" or "down"
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<bool>("latestLeft");     // "latest.txt" exists afterwards
  QTest::addColumn<QByteArray>("content");  // and holds this

  const QString connecting = "Försöker ansluta...", checking = "Kollar...";
  const QByteArray lines = "1.1.0 (build 14)\r\nNyheter:\r\n- snabbare\r\n";
  QTest::newRow("several lines: the first")
      << "up" << 200 << lines << QStringList{connecting, checking, "1.1.0 (build 14)"} << true << lines;
  // A 404 reports the failure text and removes latest.txt, so the earlier answer is not kept.
  QTest::newRow("missing file") << "up" << 404 << QByteArray("Not Found")
                                << QStringList{connecting, checking, "Hittade inte!"} << false << QByteArray();
  // With no server the check stops after its first text, and the file from the earlier check stays
  // as it was.
  QTest::newRow("no server") << "down" << 200 << lines << QStringList{connecting, "Ingen kontakt!"} << true
                             << QByteArray("earlier");
  // An empty body is saved as an empty file; having no first line, it gives no third text, so the
  // checking text is the last one shown.
  QTest::newRow("empty file: Kollar... stays")
      << "up" << 200 << QByteArray() << QStringList{connecting, checking} << true << QByteArray();
  // One byte over 64 KiB is treated like a missing file: the same failure text, and latest.txt
  // removed.
  QTest::newRow("over the limit") << "up" << 200 << QByteArray(64 * 1024 + 1, 'v')
                                  << QStringList{connecting, checking, "Hittade inte!"} << false << QByteArray();
}

void tst_UpdateCheck::check() {
  QFETCH(QString, server);
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  QFETCH(QStringList, texts);
  QFETCH(bool, latestLeft);
  QFETCH(QByteArray, content);
  LoopbackWebServer web;
  web.serve("/latest.txt", {.status = status, .body = body});
  // When the server is down, both addresses point at ClosedAddress, so neither the connection test
  // nor the download can get an answer.
  const UpdateAddresses addresses =
      server == "up" ? UpdateAddresses{web.url("/"), web.url("/latest.txt")}
                     : UpdateAddresses{LoopbackWebServer::ClosedAddress(), LoopbackWebServer::ClosedAddress()};
  QTemporaryDir dir;
  const QString latest = dir.filePath("latest.txt");
  WriteBytes(latest, "earlier");  // from an earlier check: never shown as the new answer

  QStringList shown;
  // Every text is collected, so the comparison checks both the order and the count; an extra text
  // fails the test just as a wrong one does.
  CheckLatestVersion(addresses, latest, [&](const QString& text) { shown << text; });
  QCOMPARE(shown, texts);
  QCOMPARE(QFile::exists(latest), latestLeft);
  if (latestLeft) {
    QFile f(latest);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
  }
}

QTEST_GUILESS_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"

// The connection test and the bounded download, against a web server on the
// loopback address that the test runs itself.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "LoopbackWebServer.h"
#include "platform/Network.h"

using namespace std::chrono_literals;

namespace {

// Returns an empty array when the file cannot be opened, so it cannot tell a missing file from an
// empty one. The failing rows check existence separately.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class tst_Network : public QObject {
  Q_OBJECT

 private slots:
  void connectionTest_data();
  void connectionTest();
  void download_data();
  void download();
  void failureKeepsTheFileAsItWas();
  void silentServerTimesOut();
};

void tst_Network::connectionTest_data() {
  // "server" and "closed" are replaced inside the test. Every other value is parsed as a URL as it
  // stands.
  QTest::addColumn<QString>("address");  // "server" for the running server
  QTest::addColumn<bool>("available");
  QTest::newRow("server") << "server" << true;
  QTest::newRow("nothing listens") << "closed" << false;
  QTest::newRow("not a web address") << "ftp://127.0.0.1/" << false;
  QTest::newRow("no host") << "http:///latest.txt" << false;
  // An empty string gives an empty QUrl, which must simply be reported as unavailable.
  QTest::newRow("empty") << "" << false;
}

void tst_Network::connectionTest() {
  QFETCH(QString, address);
  QFETCH(bool, available);
  LoopbackWebServer web;
  QUrl url(address);
  if (address == "server") url = web.url("/");
  if (address == "closed") url = LoopbackWebServer::ClosedAddress();
  // Each address gets three seconds. The closed address must give false within them.
  QCOMPARE(Network::InternetAvailable(url, 3000ms), available);
}

void tst_Network::download_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");
  // announced is the length the server declares. The "cut short" row declares 4000 bytes for a
  // much shorter body, so the response ends early.
  QTest::addColumn<qint64>("announced");    // -1: the body's length
  QTest::addColumn<QString>("redirectTo");  // from /redirect; "" for none
  QTest::addColumn<QString>("path");        // what is asked for
  QTest::addColumn<bool>("ok");

  const QByteArray lines = "1.1.0 (build 14)\r\nNyheter:\r\n";
  // 64 × 1024 = 65536 bytes. A body of exactly that size is accepted; 65537 bytes are refused.
  const QByteArray limit(64 * 1024, 'x');
  QTest::newRow("several lines") << 200 << lines << -1LL << ""
                                 << "/latest.txt" << true;
  QTest::newRow("empty file") << 200 << QByteArray() << -1LL << ""
                              << "/latest.txt" << true;
  QTest::newRow("exactly 64 KiB") << 200 << limit << -1LL << ""
                                  << "/latest.txt" << true;
  QTest::newRow("one byte over 64 KiB") << 200 << limit + "y" << -1LL << ""
                                        << "/latest.txt" << false;
  QTest::newRow("a megabyte") << 200 << QByteArray(1 << 20, 'z') << -1LL << ""
                              << "/latest.txt" << false;
  // Asks for /other.txt, which the server was never set up to serve.
  QTest::newRow("missing file") << 200 << lines << -1LL << ""
                                << "/other.txt" << false;
  QTest::newRow("server error") << 500 << lines << -1LL << ""
                                << "/latest.txt" << false;
  QTest::newRow("cut short") << 200 << lines << 4000LL << ""
                             << "/latest.txt" << false;
  // Only a redirect to another http path on the same server succeeds. Redirects to ftp, to a file,
  // or back to /redirect itself all fail.
  QTest::newRow("redirect to http") << 200 << lines << -1LL << "/latest.txt"
                                    << "/redirect" << true;
  QTest::newRow("redirect to ftp") << 200 << lines << -1LL << "ftp://127.0.0.1/latest.txt"
                                   << "/redirect" << false;
  QTest::newRow("redirect to a file") << 200 << lines << -1LL << "file:///etc/hostname"
                                      << "/redirect" << false;
  QTest::newRow("redirect loop") << 200 << lines << -1LL << "/redirect"
                                 << "/redirect" << false;
}

void tst_Network::download() {
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  QFETCH(qint64, announced);
  QFETCH(QString, redirectTo);
  QFETCH(QString, path);
  QFETCH(bool, ok);
  LoopbackWebServer web;
  web.serve("/latest.txt", {.status = status, .body = body, .announced = announced});
  if (!redirectTo.isEmpty()) web.redirect("/redirect", redirectTo);
  QTemporaryDir dir;
  const QString file = dir.filePath("latest.txt");

  QCOMPARE(Network::DownloadFile(web.url(path), file, 5000ms), ok);
  if (ok) {
    QCOMPARE(ReadAll(file), body);
  } else {
    // A failed download must not create the file at all.
    QVERIFY(!QFile::exists(file));
  }
  // Nothing but the file itself is left in the folder: no temporary file.
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  // Hidden files are included, so a leftover partial download with a dot name would show up here.
  QCOMPARE(left, ok ? QStringList{"latest.txt"} : QStringList{});
}

void tst_Network::failureKeepsTheFileAsItWas() {
  LoopbackWebServer web;
  QTemporaryDir dir;
  const QString file = dir.filePath("latest.txt");
  {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  QVERIFY(!Network::DownloadFile(web.url("/missing.txt"), file, 5000ms));
  // A file URL pointing at the target itself must be refused without touching it.
  QVERIFY(!Network::DownloadFile(QUrl("file://" + file), file, 5000ms));
  QCOMPARE(ReadAll(file), QByteArray("earlier"));
  // The server counts a single request, the one for /missing.txt.
  QCOMPARE(web.requests(), 1);  // the file address was never asked for
}

void tst_Network::silentServerTimesOut() {
  LoopbackWebServer web;
  web.serve("/latest.txt", {.silent = true});
  QTemporaryDir dir;
  QElapsedTimer clock;
  clock.start();
  // A 300 ms timeout must end the wait well inside the 3000 ms allowed below, ten times as long.
  QVERIFY(!Network::DownloadFile(web.url("/latest.txt"), dir.filePath("latest.txt"), 300ms));
  QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
  // The timed-out download leaves no file behind.
  QVERIFY(!QFile::exists(dir.filePath("latest.txt")));
}

QTEST_GUILESS_MAIN(tst_Network)
#include "tst_network.moc"

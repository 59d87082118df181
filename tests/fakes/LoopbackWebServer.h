#pragma once
// A small web server on the loopback address for tests of the network code:
// it answers GET requests for the paths it was given with canned answers,
// and 404 for every other path. It runs on the test's own thread, so it
// answers while the code under test waits on an event loop.
//
//   LoopbackWebServer web;
//   web.serve("/latest.txt", {.body = "1.1.0 (build 14)\r\n"});
//   DownloadFile(web.url("/latest.txt"), ...);
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class LoopbackWebServer final : public QObject {
 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray headers;     // further header lines, each ending in CR LF ("Location: ...\r\n")
    qint64 announced = -1;  // the Content-Length sent; -1: the body's size
    bool silent = false;    // take the request and never answer
  };

  LoopbackWebServer();
  void serve(const QString& path, const Answer& answer);
  // A redirect (302) from path to the address to.
  void redirect(const QString& path, const QString& to);
  QUrl url(const QString& path) const;
  int requests() const { return requests_; }

  // An address on the loopback where nothing listens.
  static QUrl ClosedAddress(const QString& path = QStringLiteral("/"));

 private:
  void Respond(class QTcpSocket* socket);

  QTcpServer server_;
  QHash<QString, Answer> answers_;
  int requests_ = 0;
};

/*
 * Listens on a free loopback port. Each accepted socket collects request bytes in a dynamic
 * property until the blank line that ends the headers. The socket is then answered once from the
 * path table, and the connection is closed.
 */
#include "LoopbackWebServer.h"

#include <QTcpSocket>

LoopbackWebServer::LoopbackWebServer() {
  server_.listen(QHostAddress::LocalHost);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // Parenting the socket to the server object deletes any socket still open along with the
      // server.
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Respond(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

void LoopbackWebServer::serve(const QString& path, const Answer& answer) { answers_.insert(path, answer); }

void LoopbackWebServer::redirect(const QString& path, const QString& to) {
  serve(path, {.status = 302, .headers = "Location: " + to.toUtf8() + "\r\n"});
}

QUrl LoopbackWebServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

// Takes a free port by listening and closing again, so the returned address has no listener.
QUrl LoopbackWebServer::ClosedAddress(const QString& path) {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

void LoopbackWebServer::Respond(QTcpSocket* socket) {
  // The request is complete at its empty line; only its first line matters.
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  // A request may arrive over several readyRead signals. The "answered" flag stops extra data from
  // producing a second reply.
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  ++requests_;
  const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
  // For a first line such as "GET /latest.txt HTTP/1.1", the second field is the path
  // "/latest.txt". A query string stays part of the path.
  const QString path = first.size() >= 2 ? QString::fromUtf8(first[1]) : QString();
  Answer a = answers_.value(path, {.status = 404, .body = "Not Found"});
  // A silent answer still counts as a request, but the socket stays open with no reply.
  if (a.silent) return;
  // announced lets a test send a Content-Length that differs from the real body size.
  const qint64 length = a.announced >= 0 ? a.announced : a.body.size();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\n";
  head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
  head += a.headers + "Connection: close\r\n\r\n";
  socket->write(head + a.body);
  socket->disconnectFromHost();
}

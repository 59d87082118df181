#include "Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

constexpr int kMaxRedirects = 5;
// How much Qt may hold unread for one reply: the body is read in pieces of
// this size at most, so a huge answer never sits in memory.
constexpr qint64 kReadBuffer = 16 * 1024;

int DefaultPort(const QUrl& address) { return address.scheme().toLower() == QLatin1String("https") ? 443 : 80; }

// Runs loop until done is set or the limit has passed.
void WaitFor(QEventLoop& loop, const bool& done, std::chrono::milliseconds limit) {
  if (done) return;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(limit);
  loop.exec();
}

// One manager for every download of the process, made at the first and never
// torn down. A manager does HTTP on a thread of its own, and that thread
// frees what a request leaves there (a download that was aborted: too large,
// too slow, redirected elsewhere) only some time after the request ended,
// with no way to wait for it: a manager made for one download stopped the
// thread when the download returned, sometimes before that, and the rest
// leaked. The process's end stops the thread instead.
QNetworkAccessManager& Manager() {
  static QNetworkAccessManager* const manager = [] {
    auto* m = new QNetworkAccessManager;
    m->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    return m;
  }();
  return *manager;
}

}  // namespace

namespace Network {

bool IsWebAddress(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !address.host().isEmpty();
}

bool InternetAvailable(const QUrl& address, std::chrono::milliseconds limit) {
  if (!IsWebAddress(address)) return false;
  QTcpSocket socket;
  QEventLoop loop;
  bool done = false;
  bool connected = false;
  QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
    connected = done = true;
    loop.quit();
  });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&] {
    done = true;
    loop.quit();
  });
  socket.connectToHost(address.host(), static_cast<quint16>(address.port(DefaultPort(address))));
  WaitFor(loop, done, limit);
  socket.abort();
  return connected;
}

bool DownloadFile(const QUrl& url, const QString& localFile, std::chrono::milliseconds limit, qint64 maxBytes) {
  if (!IsWebAddress(url) || maxBytes < 0) return false;
  QNetworkRequest request(url);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  // Each download stands alone: no cookies kept from one to the next.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setTransferTimeout(static_cast<int>(limit.count()));
  // The body as the server keeps it: its length is the announced one, and no
  // small answer unpacks into a large one.
  request.setRawHeader("Accept-Encoding", "identity");
  std::unique_ptr<QNetworkReply> reply(Manager().get(request));
  reply->setReadBufferSize(kReadBuffer);

  QEventLoop loop;
  bool done = false;
  bool refused = false;  // by this function: too large, a scheme it does not follow, too slow
  QByteArray body;
  auto refuse = [&] {
    refused = true;
    if (!reply->isFinished()) reply->abort();
  };
  // At most one byte more than allowed is ever read: enough to know the
  // answer is too large.
  auto take = [&] {
    body += reply->read(maxBytes + 1 - body.size());
    if (body.size() > maxBytes) refuse();
  };
  QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& to) {
    if (IsWebAddress(to))
      emit reply->redirectAllowed();
    else
      refuse();
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, take);
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, [&] {
    done = true;
    loop.quit();
  });
  if (reply->isFinished()) done = true;
  WaitFor(loop, done, limit);
  if (!done) refuse();
  if (refused) return false;
  take();
  if (refused || reply->error() != QNetworkReply::NoError) return false;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status < 200 || status > 299) return false;
  // A body shorter than the server announced was cut short.
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() != body.size()) return false;

  QSaveFile file(localFile);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(body) != body.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace Network

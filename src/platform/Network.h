#pragma once
// The program's two network steps, with Qt Network: a connection test and the
// download of one small file. Each waits on an event loop of its own, so the
// windows go on painting and input goes on being delivered as it comes (held
// back, it would all arrive at once when the step ends): the window that
// waits keeps itself from acting on it. Each gives up after its time limit.
// Only http and https addresses are used.
#include <QString>
#include <QUrl>
#include <chrono>

namespace Network {

inline constexpr std::chrono::milliseconds kConnectLimit{5000};
inline constexpr std::chrono::milliseconds kDownloadLimit{10000};
// The most a download keeps: the update file names a version, nothing more.
inline constexpr qint64 kDownloadMaxBytes = 64 * 1024;

// True for an http or https address with a host.
bool IsWebAddress(const QUrl& address);

// True when a connection to the address's host opens within the limit (its
// port, or 80 for http and 443 for https), as a forced connection test does.
bool InternetAvailable(const QUrl& address, std::chrono::milliseconds limit = kConnectLimit);

// Fetches url into localFile. True only when the server answered with a 2xx
// status and the whole body arrived within the limit and within maxBytes;
// redirects are followed only to http and https addresses. On failure
// localFile is left as it was: the body is kept in memory until it is
// complete, then written beside the file and renamed into place.
bool DownloadFile(const QUrl& url, const QString& localFile, std::chrono::milliseconds limit = kDownloadLimit,
                  qint64 maxBytes = kDownloadMaxBytes);

}  // namespace Network

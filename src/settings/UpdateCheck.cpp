/*
 * Reads the update addresses from the settings store, falling back to built-in defaults, and runs
 * the check through the network helpers, passing each state text to the caller's show callback.
 * The downloaded file is read only up to the download limit, and its first line is decoded as
 * strict UTF-8 or else as Windows-1252.
 */
#include "UpdateCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "platform/AnsiText.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"

namespace {

constexpr char kDefaultConnectionTest[] = "https://example.com/";
constexpr char kDefaultUpdate[] = "https://quindle.morvanta.example/latest.txt";

QString Decoded(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  // Any invalid UTF-8 sequence, such as a lone byte 0xE9, sends the whole text to the Windows-1252
  // reading, where that byte is é.
  if (!utf8.hasError()) return text;
  return FromWindows1252(bytes);
}

}  // namespace

UpdateAddresses UpdateAddresses::Defaults() {
  return {QUrl(QString::fromLatin1(kDefaultConnectionTest)), QUrl(QString::fromLatin1(kDefaultUpdate))};
}

UpdateAddresses UpdateAddresses::Load(const std::optional<SettingsStore>& store) {
  UpdateAddresses a = Defaults();
  if (!store) return a;
  // Present values replace the defaults after trimming, so a stored address that is blank yields
  // an empty URL rather than the default.
  if (auto v = store->ReadString(SettingsValue::ConnectionTestURL)) a.ConnectionTest = QUrl(v->trimmed());
  if (auto v = store->ReadString(SettingsValue::UpdateURL)) a.Update = QUrl(v->trimmed());
  return a;
}

std::optional<QString> FirstLineOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray head = file.read(Network::kDownloadMaxBytes);
  if (head.isEmpty()) return std::nullopt;
  qsizetype end = 0;
  while (end < head.size() && head[end] != '\r' && head[end] != '\n') ++end;
  return Decoded(head.left(end));
}

void CheckLatestVersion(const UpdateAddresses& addresses, const QString& latestFile,
                        const std::function<void(const QString&)>& show) {
  show(QString::fromUtf8(UpdateText::Connecting));
  if (!Network::InternetAvailable(addresses.ConnectionTest)) {
    show(QString::fromUtf8(UpdateText::NoContact));
    return;
  }
  show(QString::fromUtf8(UpdateText::Checking));
  // The old answer goes first: a failed check must not show it as new.
  if (QFileInfo::exists(latestFile)) QFile::remove(latestFile);
  if (!Network::DownloadFile(addresses.Update, latestFile)) {
    show(QString::fromUtf8(UpdateText::NotFound));
    return;
  }
  // Checked again because a download that reports success may still have left no file behind.
  if (!QFileInfo::exists(latestFile)) {
    show(QString::fromUtf8(UpdateText::NotFound));
    return;
  }
  // A file that is empty or unreadable shows nothing more, so "Kollar..." stays.
  if (const std::optional<QString> line = FirstLineOf(latestFile)) show(*line);
}

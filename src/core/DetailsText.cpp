/*
 * Formats the details panel's texts from plain numbers and a parsed WMA header. These are sizes in
 * bytes and megabytes, playing time from size and bit rate, tag and MPEG descriptions, channel
 * mode, the double-click action's name and the WMA hint. The numeric helpers work in whole
 * hundredths or whole seconds so results stay exact. The decimal separator is passed in by the
 * caller rather than taken from a locale.
 */
#include "DetailsText.h"

#include <cmath>

#include "Morv.h"
#include "formats/Ansi.h"
#include "formats/WMAfile.h"
#include "platform/AnsiText.h"

QString TwoDecimals(std::int64_t hundredths, QChar decimalPoint) {
  const bool negative = hundredths < 0;
  // The magnitude through unsigned negation, so even the most negative int64 does not overflow.
  const std::uint64_t v =
      negative ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
  const std::uint64_t whole = v / 100, frac = v % 100;
  QString text = negative ? QStringLiteral("-") : QString();
  // A whole part of 0 writes no digit, so -50 gives "-.50".
  if (whole > 0) text += QString::number(whole);
  text += decimalPoint;
  text += QString::number(frac).rightJustified(2, QLatin1Char('0'));
  return text;
}

std::int64_t MegabyteHundredths(std::int64_t bytes) {
  // bytes * 100 / 2^20, rounded half up; split so that no product overflows.
  const std::int64_t mib = std::int64_t{1} << 20;
  const std::int64_t whole = bytes / mib, rest = bytes % mib;
  // Rounds rest * 100 / 2^20 half up: 1,000,000 bytes give whole 0 and (200,000,000 + 1,048,576) /
  // 2,097,152 = 95, shown as ".95". rest is below 2^20, so rest * 200 stays below 2^28.
  return whole * 100 + (rest * 200 + mib) / (2 * mib);
}

QString SizeText(const QString& name, std::int64_t bytes, QChar decimalPoint) {
  return name + QStringLiteral(": ") + QString::number(bytes) + QStringLiteral(" bytes (") +
         TwoDecimals(MegabyteHundredths(bytes), decimalPoint) + QStringLiteral(" MB)");
}

QString PlayTimeText(std::int64_t bytes, std::int64_t kbps) {
  if (kbps <= 0 || bytes < 0) return {};
  // bytes * 8 / (kbps * 1000) without forming bytes * 8.
  const std::int64_t bytesPerSecond = kbps * 125;
  // At 128 kbps a second is 16,000 bytes; 5,242,880 bytes give 327 whole seconds, shown as "5:27".
  const std::int64_t seconds = bytes / bytesPerSecond;
  return QString::number(seconds / 60) + QLatin1Char(':') +
         QString::number(seconds % 60).rightJustified(2, QLatin1Char('0'));
}

QString ID3InfText(int tagKind, bool trackFilled) {
  switch (tagKind) {
    case Morv::TagKindV1: return trackFilled ? QStringLiteral("1.1") : QStringLiteral("1");
    case Morv::TagKindV2: return QStringLiteral("2");
    case Morv::TagKindBoth: return trackFilled ? QStringLiteral("1.1 && 2") : QStringLiteral("1 && 2");
    default: return {};
  }
}

QString MPEGInfText(const QString& versionText, int layer) {
  QString text = versionText;
  if (layer > 0) text += QStringLiteral(" Lager ") + QString::number(layer);
  return text;
}

QString StereoText(int channelMode) {
  switch (channelMode) {
    case 0: return QStringLiteral("Mono");
    case 1: return QStringLiteral("Joint Stereo");
    case 2: return QStringLiteral("2 kanaler");
    case 3: return QStringLiteral("Stereo");
    default: return {};
  }
}

QString ActionName(int actionMode) {
  switch (actionMode) {
    case 1: return QStringLiteral("Lägg på kö");
    case 2: return QStringLiteral("Lägg till i MP3-Listan");
    // Every value other than 1 and 2, including 0 and negatives, gives "Spela upp".
    default: return QStringLiteral("Spela upp");
  }
}

QString ThreeDecimals(double value, QChar decimalPoint) {
  QString text = QString::number(value, 'f', 3);
  text.replace(QLatin1Char('.'), decimalPoint);
  // "0.500" becomes ",500" with a comma separator; only a lone leading zero before the separator
  // is dropped, so "10,500" keeps its digits.
  if (text.startsWith(QStringLiteral("0")) && text.size() > 1 && text[1] == decimalPoint) text.remove(0, 1);
  return text;
}

QString WmaHintText(const TWMAfile& wma, const QString& fileName, QChar decimalPoint) {
  // The tag texts pass through the 8-bit code page on their way to the screen.
  auto ansi = [](const std::u16string& s) { return FromWindows1252(Ansi::FromUtf16(s)); };
  const QString crlf = QStringLiteral("\r\n");
  QString t;
  t += QStringLiteral("FilNamn: ") + fileName + crlf;
  t += QString::fromStdString(wma.ChannelModeName()) + crlf;
  t += QString::number(wma.SampleRate()) + QStringLiteral(" hz") + crlf;
  t += ThreeDecimals(wma.Duration(), decimalPoint) + QStringLiteral(" sek.") + crlf;
  t += QString::number(wma.BitRate()) + QStringLiteral(" kbit") + crlf;
  t += QStringLiteral("Titel: ") + ansi(wma.Title()) + crlf;
  t += QStringLiteral("Artist: ") + ansi(wma.Artist()) + crlf;
  t += QStringLiteral("Album: ") + ansi(wma.Album()) + crlf;
  // The track line appears only for a number above 0; every other line is always written.
  if (wma.Track() > 0) t += QStringLiteral("Spår: ") + QString::number(wma.Track()) + crlf;
  t += QStringLiteral("År: ") + ansi(wma.Year()) + crlf;
  t += QStringLiteral("Genre: ") + ansi(wma.Genre()) + crlf;
  t += QStringLiteral("Kommentar: ") + ansi(wma.Comment()) + crlf;
  return t;
}

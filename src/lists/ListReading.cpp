#include "ListReading.h"

#include <array>
#include <limits>

#include "core/Morv.h"
#include "core/ProbeOffset.h"
#include "core/QuickProbe.h"
#include "formats/FileSource.h"
#include "formats/ID3v1.h"
#include "formats/MPEGaudio.h"
#include "formats/TagLocator.h"
#include "platform/NativeNames.h"

namespace LstFrm {

namespace {

// The ID3v2 header and the probe's first bytes.
constexpr std::size_t kHeadBytes = 16;

}  // namespace

void HId3Tag(FileSource& File, std::int32_t AudioStart, TID3Svar& R) {
  R.TagKind = Morv::TagKindNone;
  R.Layer = 0;
  R.VersionText.clear();
  R.ProtectionBit = 0;
  R.SampleRate = 0;
  R.ChannelMode = 255;
  if (!File.IsOpen()) return;

  std::array<std::uint8_t, 3> head{};
  std::array<std::uint8_t, kID3v1BlockSize> block{};
  std::array<std::uint8_t, 4> header{};
  File.ReadAt(0, head);
  if (File.Size() >= static_cast<std::int64_t>(block.size()))
    File.ReadAt(File.Size() - static_cast<std::int64_t>(block.size()), block);
  // A position before the start of the file holds no header.
  if (AudioStart >= 0) File.ReadAt(AudioStart, header);

  R.TagKind = Morv::TagKindOf(LocateTags(head, block));

  Morv::TID3Svar probe;
  DecodeFrameHeader(header, probe);
  R.Layer = probe.Layer;
  R.VersionText = probe.VersionText;
  R.ProtectionBit = probe.ProtectionBit;
  R.SampleRate = probe.SampleRate;
  R.ChannelMode = probe.ChannelMode;
}

bool HId3v2(TMPEGaudio& Mpeg, const QString& FileName, TID3Svar& R) {
  R = TID3Svar{};
  // One open for everything below. The first bytes (the tag header), the
  // ID3v1 block and the frames where the audio starts are read once each for
  // the probe and the analysis.
  FileSource File(EncodeName(FileName).constData());
  File.CacheHead(kHeadBytes);
  File.CacheTail(kID3v1BlockSize);
  const std::int64_t Size = File.IsOpen() ? File.Size() : 0;

  std::array<std::uint8_t, 10> head{};
  File.ReadAt(0, head);
  const std::int32_t AudioStart = ProbeFrameOffset(head);
  // The frame header there and the analysis's window of frames (which
  // starts at the same place for all but odd tags): one read.
  File.CacheWindow(AudioStart);

  HId3Tag(File, AudioStart, R);

  // The list shows the stream facts only: the tag texts are not read.
  const bool read = Mpeg.ReadFrom(File, TMPEGaudio::Scope::Stream);
  R.VbrFlag = read && Mpeg.IsValid() && Mpeg.VBR().Found;
  R.BitRate = Mpeg.BitRate();
  if (R.BitRate > 0) {
    R.Seconds = PlaySeconds(Size, R.BitRate);
    R.TimeText = std::to_string(R.Seconds / 60) + (R.Seconds % 60 < 10 ? ":0" : ":") + std::to_string(R.Seconds % 60);
  }
  return File.IsOpen();
}

std::unique_ptr<ReadAhead<ListRead>> ReadFilesAhead(const QStringList& files) {
  return std::make_unique<ReadAhead<ListRead>>(std::size_t(files.size()), [&files] {
    return [&files, mpeg = std::make_shared<TMPEGaudio>()](std::size_t i) {
      ListRead read;
      read.Opened = HId3v2(*mpeg, files[qsizetype(i)], read.R);
      return read;
    };
  });
}

std::int32_t PlaySeconds(std::int64_t size, std::int32_t kbps) {
  if (kbps <= 0 || size <= 0) return 0;
  // size * 8 / (kbps * 1000) is size / (kbps * 125), without the product.
  const std::int64_t seconds = size / (std::int64_t{kbps} * 125);
  return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}

QString MinutesText(std::int64_t seconds) {
  const std::int64_t rest = seconds % 60;
  return QString::number(seconds / 60) + u':' + (rest < 10 ? QStringLiteral("0") : QString()) + QString::number(rest);
}

QString KHzText(std::int32_t sampleRate) {
  if (sampleRate <= 0) return QStringLiteral("0,");
  return QString::number(sampleRate / 1000) + u',' + QString::number(sampleRate / 100 % 10);
}

QString StereoCell(std::uint8_t channelMode) { return channelMode == 0 ? QStringLiteral("Nej") : QStringLiteral("Ja"); }

std::int32_t TidSeconds(const QString& tid) {
  if (tid.isEmpty()) return 0;
  return tid.right(2).toInt() + 60 * tid.left(tid.size() - 3).toInt();
}

QString ProgressText(qsizetype i, qsizetype N) {
  return QString::number(i * 100 / N) + QStringLiteral("% klar [") + QString::number(i) + u'/' + QString::number(N) +
         u']';
}

QString TotalsText(int entries, std::int32_t totalSeconds) {
  return QString::number(entries) + QStringLiteral(" st MP3-filer i listan. Total speltid: ") +
         MinutesText(totalSeconds) + QStringLiteral(" [MM:SS]");
}

}  // namespace LstFrm

#pragma once
// How the MP3 list reads one file: the stream analysis for the bit rate and
// the VBR mark, and the frame header exactly at the audio start for the sample
// rate and the channel mode. The file is opened once for all of it. No widgets.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ReadAhead.h"

class FileSource;
class TMPEGaudio;

namespace LstFrm {

// The list's own record of one file: the main window's record (Morv::TID3Svar)
// with the play time in whole seconds added. Separate types, each in its unit.
struct TID3Svar {
  std::uint8_t TagKind = 0;        // Morv::TagKinds
  std::uint8_t Layer = 0;          // 1, 2, 3; 0 unknown
  std::string VersionText;         // "MPEG 1.0", "MPEG 2.0", "MPEG 2.5" or empty
  std::uint8_t ProtectionBit = 0;  // as stored
  std::int32_t SampleRate = 0;     // Hz from the header probe; 0 unknown
  std::uint8_t ChannelMode = 255;  // 3 stereo, 1 joint, 2 dual, 0 mono, 255 unknown
  std::int32_t BitRate = 0;        // kbit/s from the stream analysis
  std::string TimeText;            // "M:SS", empty without a bit rate
  std::int32_t Seconds = 0;        // play time in whole seconds
  bool VbrFlag = false;            // the stream analysis found a VBR header
};

// The header probe on an open file: the quick probe's tag kinds and the frame
// header at AudioStart, without the texts of the ID3v1 block. BitRate is left
// to the stream analysis.
void HId3Tag(FileSource& File, std::int32_t AudioStart, TID3Svar& R);

// Reads FileName (a full path) into R, with Mpeg as the stream analysis. The
// time comes from the whole file's size, tags included. False when the file
// could not be opened: R then holds the start values.
bool HId3v2(TMPEGaudio& Mpeg, const QString& FileName, TID3Svar& R);

// One file of a folder add, read ahead of the list: R as HId3v2 gives it,
// and whether the file could be opened.
struct ListRead {
  TID3Svar R;
  bool Opened = false;
};
// Reads files (full paths) on reader threads, each with its own stream
// analyser, handing the reads over in the list's order. files must outlive it.
std::unique_ptr<ReadAhead<ListRead>> ReadFilesAhead(const QStringList& files);

// Whole seconds of size * 8 / (kbps * 1000), exact for any size, held at the
// largest 32-bit value; 0 for a rate of 0.
std::int32_t PlaySeconds(std::int64_t size, std::int32_t kbps);
// Seconds as minutes (not limited to 59), ":" and two-digit seconds.
QString MinutesText(std::int64_t seconds);
// The KHz cell: the rate in kHz with one decimal, cut (not rounded), after
// a comma ("44,1", "22,0", "8,0"), or "0," for an unknown rate.
QString KHzText(std::int32_t sampleRate);
// The Stereo cell: "Nej" for a mono stream, "Ja" for everything else.
QString StereoCell(std::uint8_t channelMode);
// The seconds a Tid cell stands for: its last two characters are the seconds,
// everything before its last three the minutes. 0 for an empty cell.
std::int32_t TidSeconds(const QString& tid);
// The progress of a listing after item i (0-based) of N: "30% klar [3/10]".
QString ProgressText(qsizetype i, qsizetype N);
// "12 st MP3-filer i listan. Total speltid: 47:23 [MM:SS]".
QString TotalsText(int entries, std::int32_t totalSeconds);

}  // namespace LstFrm

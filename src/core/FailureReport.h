#pragma once
// What a reporting batch (tag from name, capitalisation) gathers about the
// files it could not fix: one line per file, the entry's name followed
// directly by a code text, and three counters. The report window shows them.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace FailureCode {
// Each text begins with a space and is appended to the entry's name. There is
// no code 22.
inline constexpr char InvalidNameStructure[] = " #20#-Ogiltig namnstruktur!";
inline constexpr char AlreadyHasId3v1[] = " #21#-Filen innehåller redan en ID3Tag v1!";
inline constexpr char NameExists[] = " #23#-En fil med det namnet finns redan!";
inline constexpr char WriteProtected[] = " #23#-Filen är skrivskyddad och jag kunde inte ta bort det (CD-ROM)";
inline constexpr char InUseOrWriteProtected[] = " #24#-Används eller är skrivskyddad!";
// The capitalised name would be longer than a file name can be.
inline constexpr char NameTooLong[] = " #23#-Det nya namnet blir för långt (mer än 255 byte)!";
// Followed by the reason: the file's ID3v2 tag cannot be rewritten safely,
// so the file was left as it was.
inline constexpr char ID3v2NotChanged[] = " #25#-ID3v2-taggen kunde inte ändras: ";
}  // namespace FailureCode

struct FailureReport {
  QStringList FelLista;
  std::int32_t AntNamnfel = 0;        // name failures
  std::int32_t AntSkrivfel = 0;       // write failures
  std::int32_t AntID3Skrivskydd = 0;  // files whose tag the batch left alone

  // Adds Entry + code to FelLista and one to counter.
  void Add(const QString& Entry, const char* code, std::int32_t& counter);
};

// The report window's status line: lines not fixed out of the files listed,
// then the three counters, in decimal without padding.
QString FailureStatusText(qsizetype lines, qsizetype listed, const FailureReport& counts);

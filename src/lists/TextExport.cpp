/*
 * Turns copied list rows into fixed-column text lines, and lines into file bytes. Each line starts
 * as 80 spaces and texts are inserted at 1-based positions, which land in their column only while
 * the text before them is shorter.
 */
#include "TextExport.h"

#include <QByteArray>

#include "core/Paths.h"

namespace {

// Inserts text before the character at 1-based position p; on a line shorter
// than p - 1 it goes to the end.
void InsertAt(QString& line, qsizetype p, const QString& text) { line.insert(std::min(p - 1, line.size()), text); }

QString WithoutTrailingSpaces(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

}  // namespace

QStringList ExportHeading() {
  QString first(60, u' ');
  InsertAt(first, 1, QStringLiteral("MP3-fil"));
  InsertAt(first, 65, QStringLiteral("Bitrate"));
  InsertAt(first, 75, QStringLiteral("Tid"));
  return {first, QString(80, u'-')};
}

QStringList ExportLines(const std::vector<TTextRad>& rows, const ExportSettings& settings) {
  QStringList lines;
  if (settings.VisaKolInfo) lines << ExportHeading();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TTextRad& row = rows[i];
    QString line(80, u' ');
    QString Name = settings.VisaKatalog ? row.FilePath : FileNamePart(row.FilePath);
    if (!settings.VisaDotMP3 && HasExtension(QStringView(Name), ".mp3")) Name.chop(4);
    if (settings.NumKol) Name = QString::number(i + 1) + QStringLiteral(". ") + Name;
    // The number prefix counts toward the limit: a name of 64 or more characters becomes its first
    // 60 plus "...", 63 in all.
    if (Name.size() >= 64) Name = Name.left(60) + QStringLiteral("...");
    InsertAt(line, 1, Name);
    if (settings.BitrateKol) InsertAt(line, 67, row.BitRate);
    // Right-aligned to column 78: a time "3:45" goes in at 79 - 4 = 75 and fills columns 75 to 78.
    if (settings.TidKol) InsertAt(line, 79 - row.TimeText.size(), row.TimeText);
    lines << WithoutTrailingSpaces(line);
  }
  return lines;
}

QByteArray ExportBytes(const QStringList& lines) {
  QByteArray bytes;
  // Every line, the last included, ends in CR LF; an empty list gives no bytes.
  for (const QString& l : lines) bytes += l.toUtf8() + "\r\n";
  return bytes;
}

#pragma once
// The MP3 list as a plain-text table in fixed columns: the name from column
// 1, the bit rate from column 67, the time right-aligned to column 78, under
// an optional two-line heading. No widgets here.
#include <QString>
#include <QStringList>
#include <vector>

// One entry of the MP3 list as the export copies it.
struct TTextRad {
  QString FilePath;  // the folder cell followed by the name
  QString BitRate;   // the Bitrate cell, or empty
  QString TimeText;  // the Tid cell, or empty
};

// The six check items of the menu "Inställningar", with their start states.
struct ExportSettings {
  bool VisaKatalog = true;  // the whole path, not only the name
  bool VisaDotMP3 = true;   // names keep ".mp3"
  bool VisaKolInfo = true;  // the heading
  bool NumKol = false;      // "1. " before each name
  bool BitrateKol = true;
  bool TidKol = true;
};

// The heading: "MP3-fil", "Bitrate" at 65, "Tid" at 75; then 80 minus signs.
QStringList ExportHeading();
// The lines FillListing shows for rows under settings.
QStringList ExportLines(const std::vector<TTextRad>& rows, const ExportSettings& settings);
// The bytes of a saved export: each line in UTF-8 followed by CR LF.
QByteArray ExportBytes(const QStringList& lines);

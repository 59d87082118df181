#pragma once
// The update check of the about window, without widgets: the connection
// test, the download of "latest.txt" into the program's folder and its first
// line, with the state texts the window shows on the way. The user compares
// that line with the running version; the program does not.
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class SettingsStore;

namespace UpdateText {
inline constexpr char NotChecked[] = "Ej kollat!";
inline constexpr char Connecting[] = "Försöker ansluta...";
inline constexpr char NoContact[] = "Ingen kontakt!";
inline constexpr char Checking[] = "Kollar...";
inline constexpr char NotFound[] = "Hittade inte!";
}  // namespace UpdateText

// The file the check leaves in the program's folder; the main window deletes
// it when the program ends.
inline constexpr char kLatestFileName[] = "latest.txt";

struct UpdateAddresses {
  QUrl ConnectionTest;  // any outside web address: only a connection to it is opened
  QUrl Update;          // the update file on the maker's web server

  static UpdateAddresses Defaults();
  // The addresses of the settings file where it has them, the defaults for
  // the others (and for all when there is no settings file).
  static UpdateAddresses Load(const std::optional<SettingsStore>& store);
};

// The first line of a text file (lines end in CR LF, LF or CR), without its
// end; nullopt when the file is missing, unreadable or empty. Only the first
// 64 KiB are read. UTF-8 text is read as such, anything else as Windows-1252.
std::optional<QString> FirstLineOf(const QString& path);

// Runs the check, telling show() each text for the version field as it
// changes: "Försöker ansluta...", then "Ingen kontakt!" and stop, or
// "Kollar..." and: the old latestFile deleted, the update file downloaded to
// it, and its first line, or "Hittade inte!" when the download failed. An
// empty file leaves "Kollar..." standing. Blocks until the network steps are
// done or have timed out; windows are repainted meanwhile.
void CheckLatestVersion(const UpdateAddresses& addresses, const QString& latestFile,
                        const std::function<void(const QString&)>& show);

#pragma once
// The program the desktop opens a file type with, given as a command line that
// begins with the program's full path in double quotes, followed by the
// other words of its desktop entry's Exec line:  "/usr/bin/audacious" %U
// The path can thus be taken as the text between the first two quotes; the
// whole line is what starts the program (Shell::CommandWords and
// Shell::ExpandFileCodes), launchers such as "env VAR=1 player %U" or
// "flatpak run org.x.Player @@u %U @@" included.
//
// The chain: extension -> MIME type (Qt's MIME database) -> the desktop's
// default application for it (`xdg-mime query default`, which reads the
// mimeapps.list files) -> its .desktop file in the applications folders ->
// its Exec line, whose first word is looked up in PATH unless it is a full
// path. The field codes that depend on the entry alone are expanded here (%i
// the icon, %c the name in the user's language, %k where the entry is; the
// deprecated ones go), the file codes and %% are kept, and every word is
// quoted as the desktop entry format quotes it. Any missing link, and an
// Exec line with a field code the format does not have, gives an empty
// command line.
#include <QString>
#include <QStringList>

class FileAssociation {
 public:
  // For an extension such as ".mp3".
  static QString CommandLine(const QString& extension);
  // The desktop-file id of the default application for a MIME type, from
  // xdg-mime (at most 2 seconds); empty when none or xdg-mime is missing.
  static QString DefaultDesktopId(const QString& mimeType);
  // The command line of the desktop file `id`, searched for in `folders`
  // in order (by default the applications folders, $XDG_DATA_HOME first).
  static QString CommandLineForDesktopId(const QString& id, const QStringList& folders = ApplicationFolders());
  // The command line from the text of a desktop file kept at location.
  static QString CommandLineFromDesktopEntry(const QString& text, const QString& location = {});
  static QStringList ApplicationFolders();
};

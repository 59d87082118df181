#pragma once
// The files the program ships beside its executable (the help text, ...).
// They live in one folder, found from where the executable is, so that an
// installed copy under any prefix, the Debian package and a build tree all
// work without a setting:
//   <prefix>/bin/<program>          reads <prefix>/share/morvanta-quindle
//   <build>/<folder>/<program>      reads <build>/share/morvanta-quindle
// (the build links <build>/share/morvanta-quindle to the source's data/).
#include <QString>

// The data folder for an executable in executableFolder: the first of the two
// places above that is a folder; empty when neither is.
QString ProgramDataFolderFor(const QString& executableFolder);

// The data folder of this program (QCoreApplication must exist).
QString ProgramDataFolder();

// The full path of the shipped file name for an executable in the full path
// executableFolder: in its data folder, or, when there is none, where an
// installation keeps it (beside bin/), so that a missing file is told by that
// name. Never a bare name, which would be looked for in the current folder:
// the folder the user is looking at.
QString ProgramDataPathFor(const QString& executableFolder, const QString& name);

// The full path of the shipped file name; empty when it is not there.
QString ProgramDataFile(const QString& name);

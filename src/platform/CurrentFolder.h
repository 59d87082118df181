#pragma once
// The process's current directory as the program holds paths (NativeNames),
// for the windows that start from it where the user expects that. Logic never
// uses it: it takes full paths.
#include <QString>

// Empty when it cannot be had (the folder was removed).
QString CurrentFolder();

// Makes path the process's current directory; false when it cannot be entered.
bool SetCurrentFolder(const QString& path);

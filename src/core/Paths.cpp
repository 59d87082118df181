/*
 * Splits and joins paths at "/" only, the one separator the program uses.
 */
#include "Paths.h"

QString WithTrailingSeparator(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

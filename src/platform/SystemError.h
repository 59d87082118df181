#pragma once
// The system's own words for an errno value, the one text every message
// that says why a file operation failed uses.
#include <QString>

QString SystemErrorText(int error);

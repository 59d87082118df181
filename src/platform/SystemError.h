#pragma once
// Why a file operation failed, for a person: the reasons a user meets in
// Swedish (a full disk, no permission, a name taken, ...), any other error in
// the system's own words. Every message that gives a system reason uses it.
#include <QString>

QString SystemErrorText(int error);

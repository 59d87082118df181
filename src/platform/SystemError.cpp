/*
 * Turns an errno value into a short Swedish reason for a message shown to a person; any value the
 * switch does not list falls back to the C library's strerror text, read in the local 8-bit
 * encoding.
 */
#include "SystemError.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int error) {
  switch (error) {
    case ENOSPC: return QStringLiteral("disken är full");
    case EDQUOT: return QStringLiteral("diskkvoten är slut");
    // Both permission errors give one and the same reason.
    case EACCES:
    case EPERM: return QStringLiteral("behörighet saknas");
    case EROFS: return QStringLiteral("filsystemet är skrivskyddat");
    case ENOENT: return QStringLiteral("filen eller mappen finns inte");
    // An existing name and a non-empty folder share one reason, so a rename or removal that meets
    // either shows the same text.
    case EEXIST:
    case ENOTEMPTY: return QStringLiteral("mappen är inte tom");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("filen används");
    // A lock another program holds: the program's own writers take a lock
    // without waiting and get this when it is taken.
    case EWOULDBLOCK: return QStringLiteral("filen är låst av ett annat program");
    case ENAMETOOLONG: return QStringLiteral("namnet är för långt");
    case EIO: return QStringLiteral("in- eller utmatningsfel");
    case EMLINK: return QStringLiteral("för många länkar");
    case ELOOP: return QStringLiteral("för många symboliska länkar");
    case ENOTDIR: return QStringLiteral("är inte en mapp");
    default: return QString::fromLocal8Bit(std::strerror(error));
  }
}

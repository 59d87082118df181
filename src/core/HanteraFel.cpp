/*
 * Picks the message for an exception no operation handled: a drive prompt for two IoError codes,
 * otherwise the exception's own text.
 */
#include "HanteraFel.h"

namespace {

constexpr int kNoMedium = 1235;  // the device is not ready: no disc

}  // namespace

IoError::IoError(int code) : std::runtime_error("I/O error " + std::to_string(code)), code_(code) {}

QString UnhandledErrorText(const std::exception& E) {
  // Only an IoError carries a code; any other exception falls through to its own text.
  if (const auto* io = dynamic_cast<const IoError*>(&E)) {
    if (io->Code() == kNoMedium) return QStringLiteral("Sätt i en skiva i den valda enhet");
    if (io->Code() == kIoNoDisk) return QStringLiteral("Sätt i en diskett i den valda enhet");
  }
  return QString::fromUtf8(E.what());
}

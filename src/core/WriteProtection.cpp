#include "WriteProtection.h"

#include "platform/Dialogs.h"
#include "platform/FileAttributes.h"
#include "platform/NativeNames.h"

namespace {

thread_local int noQuestions = 0;

}  // namespace

NoWriteProtectionQuestions::NoWriteProtectionQuestions() { ++noQuestions; }
NoWriteProtectionQuestions::~NoWriteProtectionQuestions() { --noQuestions; }

bool SkrivSkydd(const QString& Path, const QString& Shown) {
  if (!FileAttributes::IsReadOnly(Path)) return false;
  if (noQuestions > 0) return true;
  const QString text =
      QStringLiteral("Filen ") + ShownName(Shown) + QStringLiteral(" är skrivskyddad! Ska jag ta bort det?");
  if (!Dialogs::Instance().Question(QString::fromUtf8(DialogText::Confirm), text)) return true;
  // Whether the bit could really be set is not asked here: on a medium that
  // cannot be written the caller's own write or rename fails and is reported
  // by the caller.
  FileAttributes::ClearReadOnly(Path);
  return false;
}

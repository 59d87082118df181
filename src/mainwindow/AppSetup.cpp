#include "AppSetup.h"

#include <QApplication>

#include "HintStyle.h"
#include "platform/Dialogs.h"

void SetUpApplication() {
  QApplication::setStyle(new HintStyle);  // the application owns it
  QApplication::setApplicationName(QString::fromUtf8(DialogText::AppTitle));
}

// The program's entry: one instance per user, the main window, the message loop.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <filesystem>
#include <optional>

#include "AppSetup.h"
#include "CommandLine.h"
#include "DisplayGuard.h"
#include "MorvMP3Unit.h"
#include "StartupChecks.h"
#include "dialogs/Safely.h"
#include "platform/Dialogs.h"
#include "platform/NativeNames.h"
#include "platform/SingleInstance.h"
#include "platform/WidgetDialogs.h"
#include "settings/Splash.h"

namespace {

// Errors that escape a handler anywhere end as one plain message; the program goes on.
class MorvApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ShowUnhandledError(e);
      return false;
    }
  }
};

// The process's working folder as text that keeps every byte.
QString WorkingFolder() {
  std::error_code error;
  return DecodeName(std::filesystem::current_path(error).native());
}

}  // namespace

int main(int argc, char** argv) {
  // --help, --version and a wrong command line are answered before anything
  // needs a display or the one-copy lock: without a display the application
  // object would end the program with Qt's own error instead.
  const CommandLine early = ParseCommandLine(WithoutToolkitOptions(ArgumentsOf(argc, argv)), WorkingFolder());
  if (const std::optional<int> status = AnswerWithoutWindow(early)) return *status;

  std::optional<DisplayGuard> noDisplay(std::in_place);
  MorvApplication app(argc, argv);
  noDisplay.reset();
  // The application took its own options (-platform, -style, ...) out of argv:
  // what it left is what the program has to go on.
  const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv), WorkingFolder());
  if (const std::optional<int> status = AnswerWithoutWindow(line)) return *status;
  // The desktop entry and the icon of an installed copy.
  QGuiApplication::setDesktopFileName(QStringLiteral("morvanta-quindle"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("morvanta-quindle")));
  SetUpApplication();
  WidgetDialogs dialogs;
  Dialogs::SetInstance(&dialogs);

  SingleInstance instance;
  if (AnotherInstanceRuns(instance, Dialogs::Instance())) return 0;

  // The program's own files live in the user's data folder (the folder of an
  // installed executable is not the user's to write), and a stored folder
  // that no longer exists is replaced by the home folder.
  QCoreApplication::setOrganizationName(QStringLiteral("Morvanta"));
  QCoreApplication::setApplicationName(QStringLiteral("MorvID3"));
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(dataFolder);
  QApplication::setApplicationName(QString::fromUtf8(DialogText::AppTitle));
  TMorvForm form(dataFolder, QDir::homePath());
  form.SetStartArgument(line.folder);
  form.FormCreate();
  // The splash shows itself until Timer1 shows the main window.
  form.SetSplash(std::make_unique<TSplashForm>());
  const int result = QApplication::exec();
  Dialogs::SetInstance(nullptr);
  return result;
}

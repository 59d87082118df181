/*
 * Prepares the application before its first window: the hint style, the application name, and two
 * Swedish translators for Qt's own texts. Qt asks the translator installed last first, so the
 * system's Swedish catalogue is installed after a small built-in table, which then answers only
 * what the catalogue lacks. The catalogue object is named so that a second call finds it and does
 * nothing.
 */
#include "AppSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "HintStyle.h"
#include "platform/Dialogs.h"

namespace {

struct QtText {
  const char* context;
  const char* source;
  const char* swedish;
};

// Texts of Qt 6 that the program's dialogs show and that the catalogue of
// Debian 12 (qt6-translations-l10n 6.4, from Qt 4's time) lacks. Qt's own
// catalogue is asked first: where it has a text, it wins.
constexpr QtText kMissingFromQtCatalogue[] = {
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
    {"QFileDialog", "Go back", "Gå tillbaka"},
    {"QFileDialog", "Go forward", "Gå framåt"},
    {"QFileDialog", "Go to the parent directory", "Gå till föräldrakatalogen"},
    {"QFileDialog", "Change to list view mode", "Byt till listvy"},
    {"QFileDialog", "Change to detail view mode", "Byt till detaljerad vy"},
    {"QFileDialog", "Sidebar", "Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", "Lista över platser och bokmärken"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Spara"},
    {"QPlatformTheme", "Open", "Öppna"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "Close", "Stäng"},
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "&No", "&Nej"},
};

class QtTextsInSwedish : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // A translator with no loaded file reports itself empty; this one loads no file, because its
  // texts come from the table.
  bool isEmpty() const override { return false; }
  // A linear search that matches both context and source exactly; disambiguation and plural count
  // are ignored. An empty result leaves the text to the next translator or to the English source.
  QString translate(const char* context, const char* source, const char*, int) const override {
    for (const QtText& t : kMissingFromQtCatalogue)
      if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0)
        return QString::fromUtf8(t.swedish);
    return {};
  }
};

constexpr char kQtCatalogueName[] = "QtSwedishCatalogue";

}  // namespace

void SetUpApplication() {
  QApplication::setStyle(new HintStyle);  // the application owns it
  QApplication::setApplicationName(QString::fromUtf8(DialogText::AppTitle));
  LoadSwedishForQt();
}

void LoadSwedishForQt() {
  QCoreApplication* app = QCoreApplication::instance();
  // The catalogue gets the application as parent and its name before it loads. Even when loading
  // fails, a later call therefore returns here, and the table is not installed twice.
  if (app->findChild<QTranslator*>(QLatin1String(kQtCatalogueName), Qt::FindDirectChildrenOnly)) return;
  // The translator installed last is asked first.
  QCoreApplication::installTranslator(new QtTextsInSwedish(app));
  auto* catalogue = new QTranslator(app);
  catalogue->setObjectName(QLatin1String(kQtCatalogueName));
  // Without the catalogue (package qt6-translations-l10n) Qt's texts stay English.
  if (catalogue->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(catalogue);
}

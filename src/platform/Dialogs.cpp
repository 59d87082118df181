#include "Dialogs.h"

#include <QtGlobal>

namespace {

// Used while no dialogs are installed: a box without a screen would hang the
// run, so every question gets the safe answer.
class RefusingDialogs final : public Dialogs {
 public:
  void Message(const QString& text) override { Warn(text); }
  void MessageBox(const QString&, const QString& text, Icon) override { Warn(text); }
  bool Question(const QString&, const QString& text) override {
    Warn(text);
    return false;
  }
  Answer QuestionCancel(const QString&, const QString& text) override {
    Warn(text);
    return Answer::Cancel;
  }
  std::optional<QString> Input(const QString& caption, const QString&, const QString&) override {
    Warn(caption);
    return std::nullopt;
  }
  std::optional<FileChoice> OpenFile(const FileRequest& r) override {
    Warn(r.caption);
    return std::nullopt;
  }
  std::optional<FileChoice> SaveFile(const FileRequest& r) override {
    Warn(r.caption);
    return std::nullopt;
  }
  std::optional<QString> Folder(const QString& caption, const QString&) override {
    Warn(caption);
    return std::nullopt;
  }

 private:
  static void Warn(const QString& what) { qWarning("No dialogs installed; not shown: %s", qUtf8Printable(what)); }
};

// Instance returns this object whenever current is null; current is never owned or deleted here.
RefusingDialogs refusing;
Dialogs* current = nullptr;

}  // namespace

Dialogs::~Dialogs() = default;

// Every Kind has a case, so the empty list after the switch is reached only for a value outside
// the enum.
QStringList Dialogs::ButtonCaptions(Kind kind) {
  using namespace DialogText;
  switch (kind) {
    case Kind::Message:
    case Kind::Box: return {Ok};
    case Kind::Question: return {Yes, No};
    case Kind::QuestionCancel: return {Yes, No, Cancel};
    case Kind::Input: return {Ok, Cancel};
    case Kind::OpenFile: return {Open, Cancel};
    case Kind::SaveFile: return {Save, Cancel};
    case Kind::Folder: return {Choose, Cancel};
  }
  return {};
}

QStringList Dialogs::NameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Steps over description and pattern pairs, and a trailing description without patterns is
  // dropped. For example, "Text (*.txt)|*.txt;*.log|Alla (*.*)|*.*" gives "Text (*.txt) (*.txt
  // *.log)" and "Alla (*.*) (*)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    out.append(parts[i].trimmed() + QLatin1String(" (") + patterns.join(u' ') + u')');
  }
  return out;
}

Dialogs& Dialogs::Instance() { return current ? *current : refusing; }

// Returning the previous pointer lets a caller, such as a test, put it back afterwards.
Dialogs* Dialogs::SetInstance(Dialogs* dialogs) {
  Dialogs* before = current;
  current = dialogs;
  return before;
}

/*
 * Each question, input, file or folder call builds a Shown record and hands it to take. take
 * appends the record to shown_, runs the whenShown hook, and pops the front of the script if that
 * entry fits the box's kind. Otherwise it adds a line to unexpected_ and, unless turned off, fails
 * the test. Message and MessageBox only record and run the hook; they take nothing from the
 * script. The constructor installs the fake and keeps the instance it replaced, which the
 * destructor puts back.
 */
#include "FakeDialogs.h"

#include <QTest>

namespace {

// These names only appear in the lines of unexpected(). Any value outside the listed cases falls
// through to "dialog".
const char* kindName(Dialogs::Kind kind) {
  switch (kind) {
    case Dialogs::Kind::Message: return "message";
    case Dialogs::Kind::Box: return "message box";
    case Dialogs::Kind::Question: return "Yes/No question";
    case Dialogs::Kind::QuestionCancel: return "Yes/No/Cancel question";
    case Dialogs::Kind::Input: return "input dialog";
    case Dialogs::Kind::OpenFile: return "open dialog";
    case Dialogs::Kind::SaveFile: return "save dialog";
    case Dialogs::Kind::Folder: return "folder dialog";
  }
  return "dialog";
}

}  // namespace

FakeDialogs::FakeDialogs() : previous_(Dialogs::SetInstance(this)) {}

FakeDialogs::~FakeDialogs() { Dialogs::SetInstance(previous_); }

// Answers are appended at the back and taken from the front, so they are used in the order they
// were scripted.
void FakeDialogs::push(QList<Kind> fits, std::optional<Answer> answer, std::optional<QString> text, int filterIndex) {
  script_.push_back({std::move(fits), answer, std::move(text), filterIndex});
}

// Yes and No fit both kinds of question, while answerCancel fits only a Yes/No/Cancel question.
void FakeDialogs::answerYes() { push({Kind::Question, Kind::QuestionCancel}, Answer::Yes, std::nullopt); }
void FakeDialogs::answerNo() { push({Kind::Question, Kind::QuestionCancel}, Answer::No, std::nullopt); }
void FakeDialogs::answerCancel() { push({Kind::QuestionCancel}, Answer::Cancel, std::nullopt); }
void FakeDialogs::answerInput(const QString& text) { push({Kind::Input}, std::nullopt, text); }
void FakeDialogs::cancelInput() { push({Kind::Input}, std::nullopt, std::nullopt); }
void FakeDialogs::answerOpenFile(const QString& path, int filterIndex) {
  push({Kind::OpenFile}, std::nullopt, path, filterIndex);
}
void FakeDialogs::answerSaveFile(const QString& path, int filterIndex) {
  push({Kind::SaveFile}, std::nullopt, path, filterIndex);
}
void FakeDialogs::cancelFileDialog() { push({Kind::OpenFile, Kind::SaveFile}, std::nullopt, std::nullopt); }
void FakeDialogs::answerFolder(const QString& path) { push({Kind::Folder}, std::nullopt, path); }
void FakeDialogs::cancelFolder() { push({Kind::Folder}, std::nullopt, std::nullopt); }

QStringList FakeDialogs::shownTexts() const {
  QStringList texts;
  for (const Shown& s : shown_) texts.append(s.text);
  return texts;
}

// GCC 12 at -O2 takes the optional<QString> moved out of the script for
// uninitialised (a known false alarm of -Wmaybe-uninitialized).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::optional<FakeDialogs::Scripted> FakeDialogs::take(Shown box) {
  const Kind kind = box.kind;
  // The description is built before box is moved into shown_, since box is empty after the move.
  const QString what = QStringLiteral("%1 \"%2\": \"%3\"").arg(QLatin1String(kindName(kind)), box.caption, box.text);
  shown_.append(std::move(box));
  if (whenShown_) whenShown_(Shown(shown_.back()));  // a copy: the hook may show more boxes
  // Only the front entry is tried. An entry that does not fit is not skipped; it stays for the
  // next box. For example, with answerInput scripted, an incoming Question is unexpected and the
  // input answer remains pending.
  if (!script_.empty() && script_.front().fits.contains(kind)) {
    Scripted s = std::move(script_.front());
    script_.pop_front();
    return s;
  }
  const QString problem = script_.empty() ? QStringLiteral("unscripted ") + what
                                          : QStringLiteral("scripted answer does not fit the ") + what;
  unexpected_.append(problem);
  // qFail records the failure, and execution continues here so the caller still gets nullopt.
  if (failTest_) QTest::qFail(qUtf8Printable(problem), __FILE__, __LINE__);
  return std::nullopt;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void FakeDialogs::Message(const QString& text) {
  shown_.append(
      {Kind::Message, QString::fromUtf8(DialogText::AppTitle), text, ButtonCaptions(Kind::Message), Icon::None, {}});
  if (whenShown_) whenShown_(Shown(shown_.back()));  // a copy: the hook may show more boxes
}

void FakeDialogs::MessageBox(const QString& caption, const QString& text, Icon icon) {
  shown_.append({Kind::Box, caption, text, ButtonCaptions(Kind::Box), icon, {}});
  if (whenShown_) whenShown_(Shown(shown_.back()));  // a copy: the hook may show more boxes
}

bool FakeDialogs::Question(const QString& caption, const QString& text) {
  const auto s = take({Kind::Question, caption, text, ButtonCaptions(Kind::Question), Icon::None, {}});
  // With no fitting answer the result is false, the No answer.
  return s && s->answer == Answer::Yes;
}

Dialogs::Answer FakeDialogs::QuestionCancel(const QString& caption, const QString& text) {
  const auto s = take({Kind::QuestionCancel, caption, text, ButtonCaptions(Kind::QuestionCancel), Icon::None, {}});
  // Every entry that fits QuestionCancel comes from answerYes, answerNo or answerCancel, which all
  // set answer, so the dereference has a value. With no entry the result is Cancel.
  return s ? *s->answer : Answer::Cancel;
}

std::optional<QString> FakeDialogs::Input(const QString& caption, const QString& prompt, const QString& text) {
  const auto s = take({Kind::Input, caption, prompt, ButtonCaptions(Kind::Input), Icon::None, text});
  // cancelInput scripts an entry with no text, so a cancelled input returns nullopt, the same as
  // an unscripted one.
  return s ? s->text : std::nullopt;
}

std::optional<Dialogs::FileChoice> FakeDialogs::fileAnswer(Kind kind, const FileRequest& request) {
  const auto s =
      take({kind, request.caption, {}, ButtonCaptions(kind), Icon::None, request.folder + u'|' + request.filter});
  // Cancel entries carry no path, so they give no choice.
  if (!s || !s->text) return std::nullopt;
  return FileChoice{*s->text, s->filterIndex};
}

std::optional<Dialogs::FileChoice> FakeDialogs::OpenFile(const FileRequest& request) {
  return fileAnswer(Kind::OpenFile, request);
}

std::optional<Dialogs::FileChoice> FakeDialogs::SaveFile(const FileRequest& request) {
  return fileAnswer(Kind::SaveFile, request);
}

std::optional<QString> FakeDialogs::Folder(const QString& caption, const QString& startFolder) {
  const auto s = take({Kind::Folder, caption, {}, ButtonCaptions(Kind::Folder), Icon::None, startFolder});
  return s ? s->text : std::nullopt;
}

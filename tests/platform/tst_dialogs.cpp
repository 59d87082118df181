/*
 * Exercises Dialogs through FakeDialogs. While a FakeDialogs object lives it is what
 * Dialogs::Instance returns, and nested fakes hand the instance back to the outer one when they
 * end. Answers are scripted into a queue and taken in order by the questions that fit them. Every
 * dialog is recorded with its kind, caption, buttons, icon and text. ask() turns each Kind into
 * one call and renders the reply as a string, so table rows can compare plain text. Questions
 * nobody scripted get the cautious answer and are counted in unexpected(), while NameFilters turns
 * pipe-separated filter strings into Qt name filters.
 */
#include <QtTest>

#include "FakeDialogs.h"
#include "platform/Dialogs.h"

// Lets Dialogs::Kind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Dialogs::Kind)

namespace {

using Kind = Dialogs::Kind;

// Asks one question of the given kind through the installed dialogs and
// renders the answer as text.
QString ask(Kind kind) {
  Dialogs& d = Dialogs::Instance();
  // One request serves both file dialogs, so OpenFile and SaveFile are asked the same thing and
  // differ only in what they return.
  const Dialogs::FileRequest request{
      QStringLiteral("Spara"), QStringLiteral("/m"), QStringLiteral("M3U|*.m3u"), {}, false};
  // Message and Box take no answer and always give "shown". Question gives Yes or No. Input,
  // OpenFile and Folder give the chosen text or "none". SaveFile appends the filter index after
  // '#', so the answer ("/m/lista.txt", 1) renders as "/m/lista.txt#1".
  switch (kind) {
    case Kind::Message: d.Message(QStringLiteral("m")); return QStringLiteral("shown");
    case Kind::Box:
      d.MessageBox(QStringLiteral("Fel"), QStringLiteral("m"), Dialogs::Icon::None);
      return QStringLiteral("shown");
    case Kind::Question:
      return d.Question(QStringLiteral("Bekräfta"), QStringLiteral("q")) ? QStringLiteral("Yes") : QStringLiteral("No");
    case Kind::QuestionCancel: {
      const auto a = d.QuestionCancel(QStringLiteral("Bekräfta"), QStringLiteral("q"));
      return a == Dialogs::Answer::Yes  ? QStringLiteral("Yes")
             : a == Dialogs::Answer::No ? QStringLiteral("No")
                                        : QStringLiteral("Cancel");
    }
    case Kind::Input:
      return d.Input(QStringLiteral("c"), QStringLiteral("p"), QString()).value_or(QStringLiteral("none"));
    case Kind::OpenFile: {
      const auto c = d.OpenFile(request);
      return c ? c->path : QStringLiteral("none");
    }
    case Kind::SaveFile: {
      const auto c = d.SaveFile(request);
      return c ? c->path + u'#' + QString::number(c->filterIndex) : QStringLiteral("none");
    }
    case Kind::Folder: return d.Folder(QStringLiteral("c"), QStringLiteral("/m")).value_or(QStringLiteral("none"));
  }
  // Reached only for a Kind value outside the cases above, since every listed case returns.
  return {};
}

}  // namespace

class tst_Dialogs : public QObject {
  Q_OBJECT

 private slots:
  void scriptedAnswersComeInOrder();
  void boxesAreRecorded();
  void unscriptedQuestion_data();
  void unscriptedQuestion();
  void unscriptedQuestionFailsTheTest();
  void withoutFakeNothingWaits();
  void swedishButtons_data();
  void swedishButtons();
  void nameFilters_data();
  void nameFilters();
};

// Eight answers are queued and each question takes the first one in line. Message takes none, so
// the Yes queued second still reaches the first QuestionCancel. cancelFileDialog is taken by
// OpenFile and shows up as "none". After Folder only cancelInput is left, which makes pending() 1
// and then 0 once Input takes it.
void tst_Dialogs::scriptedAnswersComeInOrder() {
  FakeDialogs fake;
  fake.answerNo();
  fake.answerYes();
  fake.answerInput(QStringLiteral("Ny mapp"));
  fake.cancelFileDialog();
  fake.answerSaveFile(QStringLiteral("/m/lista.txt"), 1);
  fake.answerCancel();
  fake.answerFolder(QStringLiteral("/media/usb"));
  fake.cancelInput();

  QCOMPARE(ask(Kind::Question), QStringLiteral("No"));
  QCOMPARE(ask(Kind::Message), QStringLiteral("shown"));  // messages take no answer
  QCOMPARE(ask(Kind::QuestionCancel), QStringLiteral("Yes"));
  QCOMPARE(ask(Kind::Input), QStringLiteral("Ny mapp"));
  QCOMPARE(ask(Kind::OpenFile), QStringLiteral("none"));
  QCOMPARE(ask(Kind::SaveFile), QStringLiteral("/m/lista.txt#1"));
  QCOMPARE(ask(Kind::QuestionCancel), QStringLiteral("Cancel"));
  QCOMPARE(ask(Kind::Folder), QStringLiteral("/media/usb"));
  QCOMPARE(fake.pending(), std::size_t(1));
  QCOMPARE(ask(Kind::Input), QStringLiteral("none"));
  QCOMPARE(fake.pending(), std::size_t(0));
  QVERIFY(fake.unexpected().isEmpty());
}

// With no caption given, Message is shown under the program's title with a single OK button and no
// icon. MessageBox keeps the caption and icon it was passed. shownTexts() lists the texts in the
// order they were shown.
void tst_Dialogs::boxesAreRecorded() {
  FakeDialogs fake;
  fake.answerYes();
  Dialogs& d = Dialogs::Instance();
  d.Message(QStringLiteral("Det finns redan en instans av detta program igång!"));
  d.MessageBox(QStringLiteral("Varning"), QStringLiteral("Det gick inte att skapa mappen!"), Dialogs::Icon::Warning);
  QVERIFY(d.Question(QStringLiteral("Bekräfta"), QStringLiteral("Filen a.mp3 är skrivskyddad! Ska jag ta bort det?")));

  QCOMPARE(fake.shown().size(), 3);
  const FakeDialogs::Shown& plain = fake.shown()[0];
  QCOMPARE(plain.kind, Kind::Message);
  QCOMPARE(plain.caption, QStringLiteral("MORVANTA Quindle"));
  QCOMPARE(plain.buttons, QStringList{QStringLiteral("OK")});
  QCOMPARE(plain.icon, Dialogs::Icon::None);
  QCOMPARE(fake.shown()[1].caption, QStringLiteral("Varning"));
  QCOMPARE(fake.shown()[1].icon, Dialogs::Icon::Warning);
  QCOMPARE(fake.shown()[2].kind, Kind::Question);
  QCOMPARE(fake.shown()[2].caption, QStringLiteral("Bekräfta"));
  QCOMPARE(fake.shownTexts(), (QStringList{QStringLiteral("Det finns redan en instans av detta program igång!"),
                                           QStringLiteral("Det gick inte att skapa mappen!"),
                                           QStringLiteral("Filen a.mp3 är skrivskyddad! Ska jag ta bort det?")}));
}

void tst_Dialogs::unscriptedQuestion_data() {
  // An empty script queues nothing. The other values are mapped to one scripted call in
  // unscriptedQuestion.
  QTest::addColumn<QString>("script");  // the one answer scripted, if any
  QTest::addColumn<Kind>("asked");
  QTest::addColumn<QString>("answer");  // the safe answer given
  QTest::addColumn<int>("pending");     // a scripted answer that did not fit stays for the next question

  // clang-format off
  QTest::newRow("Yes/No, nothing scripted") << "" << Kind::Question << "No" << 0;
  QTest::newRow("Yes/No/Cancel, nothing scripted") << "" << Kind::QuestionCancel << "Cancel" << 0;
  QTest::newRow("input, nothing scripted") << "" << Kind::Input << "none" << 0;
  QTest::newRow("save, nothing scripted") << "" << Kind::SaveFile << "none" << 0;
  QTest::newRow("folder, nothing scripted") << "" << Kind::Folder << "none" << 0;
  QTest::newRow("Cancel does not fit Yes/No") << "cancel" << Kind::Question << "No" << 1;
  QTest::newRow("Yes does not fit input") << "yes" << Kind::Input << "none" << 1;
  QTest::newRow("save answer does not fit open") << "save" << Kind::OpenFile << "none" << 1;
  QTest::newRow("text does not fit Yes/No/Cancel") << "text" << Kind::QuestionCancel << "Cancel" << 1;
  // clang-format on
}

void tst_Dialogs::unscriptedQuestion() {
  QFETCH(QString, script);
  QFETCH(Kind, asked);
  QFETCH(QString, answer);
  QFETCH(int, pending);
  FakeDialogs fake;
  // With failing turned off, the unscripted question is only counted in unexpected(), so the row
  // can check the counts instead of stopping.
  fake.setFailTestOnUnexpected(false);
  if (script == QLatin1String("cancel"))
    fake.answerCancel();
  else if (script == QLatin1String("yes"))
    fake.answerYes();
  else if (script == QLatin1String("save"))
    fake.answerSaveFile(QStringLiteral("/m/a.m3u"));
  else if (script == QLatin1String("text"))
    fake.answerInput(QStringLiteral("x"));

  QCOMPARE(ask(asked), answer);
  // Exactly one question per row goes unanswered by the script, whether the queue was empty or
  // held an answer that did not fit.
  QCOMPARE(fake.unexpected().size(), 1);
  QCOMPARE(fake.pending(), std::size_t(pending));
  QCOMPARE(fake.shown().size(), 1);  // recorded all the same
}

// Failing is left on here, so the fake reports the unscripted question as a test failure.
// QEXPECT_FAIL with Continue turns that into an expected failure, and the function goes on.
void tst_Dialogs::unscriptedQuestionFailsTheTest() {
  FakeDialogs fake;
  QEXPECT_FAIL("", "a question nobody scripted fails the test", Continue);
  // Were the failure missing, the comparison would be an unexpected pass.
  QCOMPARE(ask(Kind::Question), QStringLiteral("No"));
}

// Instance() follows the innermost fake and returns to the outer one when the inner scope ends.
// Once no fake is left, each question warns "No dialogs installed" and returns the cautious answer
// at once. Each ignoreMessage swallows one warning, so one is needed before each call.
void tst_Dialogs::withoutFakeNothingWaits() {
  {
    FakeDialogs outer;
    {
      FakeDialogs inner;
      QCOMPARE(&Dialogs::Instance(), static_cast<Dialogs*>(&inner));
    }
    QCOMPARE(&Dialogs::Instance(), static_cast<Dialogs*>(&outer));
  }
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No dialogs installed")));
  QVERIFY(!Dialogs::Instance().Question(QStringLiteral("Bekräfta"), QStringLiteral("q")));
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No dialogs installed")));
  QCOMPARE(Dialogs::Instance().QuestionCancel(QStringLiteral("Bekräfta"), QStringLiteral("q")),
           Dialogs::Answer::Cancel);
}

void tst_Dialogs::swedishButtons_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QStringList>("buttons");
  // The labels are Swedish: Ja, Nej and Avbryt are given where OK/Yes/No/Cancel would otherwise
  // appear.
  QTest::newRow("message") << Kind::Message << QStringList{"OK"};
  QTest::newRow("box") << Kind::Box << QStringList{"OK"};
  QTest::newRow("question") << Kind::Question << QStringList{"Ja", "Nej"};
  QTest::newRow("question with cancel") << Kind::QuestionCancel << QStringList{"Ja", "Nej", "Avbryt"};
  QTest::newRow("input") << Kind::Input << QStringList{"OK", "Avbryt"};
}

void tst_Dialogs::swedishButtons() {
  QFETCH(Kind, kind);
  QFETCH(QStringList, buttons);
  FakeDialogs fake;
  fake.setFailTestOnUnexpected(false);
  ask(kind);
  // value(0) gives an empty record when nothing was shown, so a missing dialog fails the
  // comparison instead of indexing out of range.
  QCOMPARE(fake.shown().value(0).buttons, buttons);
}

void tst_Dialogs::nameFilters_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("qt");
  // clang-format off
  QTest::newRow("one pair") << "Winamp Playlist (*.m3u)|*.m3u" << QStringList{"Winamp Playlist (*.m3u) (*.m3u)"};
  QTest::newRow("all files match names without a dot")
      << "Textfil (*.txt)|*.txt|Alla filer (*.*)|*.*" << QStringList{"Textfil (*.txt) (*.txt)", "Alla filer (*.*) (*)"};
  QTest::newRow("several patterns") << "Ljud|*.mp3;*.wma" << QStringList{"Ljud (*.mp3 *.wma)"};
  QTest::newRow("none") << "" << QStringList{};
  // clang-format on
}

void tst_Dialogs::nameFilters() {
  QFETCH(QString, filter);
  QFETCH(QStringList, qt);
  QCOMPARE(Dialogs::NameFilters(filter), qt);
}

QTEST_GUILESS_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"

// What the tag editor's year and track fields accept, and the track field's
// cap on leaving it.
#include <QtTest>
#include <optional>

#include "core/TagFieldRules.h"

class TestTagFieldRules : public QObject {
  Q_OBJECT

 private slots:
  void asciiLetters_data();
  void asciiLetters();
  void cappedTrack_data();
  void cappedTrack();
};

// Only A-Z and a-z are letters here: the characters beside them in the code
// table, digits, and Å, Ä, Ö pass into the year and track fields.
void TestTagFieldRules::asciiLetters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("letter");
  for (const char* letter : {"A", "Z", "a", "z", "m"}) QTest::newRow(letter) << letter << true;
  for (const char* other : {"@", "[", "`", "{", "0", "9", " ", "-"}) QTest::newRow(other) << other << false;
  QTest::newRow("Å") << "Å" << false;
  QTest::newRow("ä") << "ä" << false;
  QTest::newRow("é") << "é" << false;
  QTest::newRow("full-width A") << "Ａ" << false;
  QTest::newRow("empty text") << "" << false;
  QTest::newRow("year") << "1999" << false;
  QTest::newRow("a letter after digits") << "199x" << true;
  QTest::newRow("Swedish letters only") << "åäö" << false;
}

void TestTagFieldRules::asciiLetters() {
  QFETCH(QString, text);
  QFETCH(bool, letter);
  QCOMPARE(HasAsciiLetter(text), letter);
  if (text.size() == 1) QCOMPARE(IsAsciiLetter(text.front()), letter);
}

void TestTagFieldRules::cappedTrack_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("capped");  // "-": stays as it is
  // clang-format off
  QTest::newRow("empty")              << ""                        << "-";
  QTest::newRow("0")                  << "0"                       << "-";
  QTest::newRow("254")                << "254"                     << "-";
  QTest::newRow("255")                << "255"                     << "254";
  QTest::newRow("999")                << "999"                     << "254";
  QTest::newRow("leading zeros")      << "0300"                    << "254";
  QTest::newRow("negative")           << "-1"                      << "-";
  QTest::newRow("not a whole number") << "25a"                     << "-";
  QTest::newRow("decimal")            << "300.5"                   << "-";
  QTest::newRow("beyond any integer") << "99999999999999999999999" << "-";
  // clang-format on
}

void TestTagFieldRules::cappedTrack() {
  QFETCH(QString, text);
  QFETCH(QString, capped);
  const std::optional<QString> result = CappedTrack(text);
  QCOMPARE(result.value_or("-"), capped);
}

QTEST_APPLESS_MAIN(TestTagFieldRules)

#include "tst_tagfieldrules.moc"

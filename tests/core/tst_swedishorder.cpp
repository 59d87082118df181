// The order of names in the lists a Swedish user reads: letter case does not
// count, Å, Ä, Ö come after Z, and names equal but for case keep their order.
// A long list is keyed in two halves at once and must come out the same.
#include <QCollator>
#include <QLocale>
#include <QtTest>
#include <vector>

#include "core/SwedishOrder.h"

class TestSwedishOrder : public QObject {
  Q_OBJECT

 private slots:
  void sortSwedish_data();
  void sortSwedish();
  void longList();
};

void TestSwedishOrder::sortSwedish_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("sorted");
  QTest::newRow("case ignored") << QStringList{"beta", "Alfa", "alfa2", "Gamma"}
                                << QStringList{"Alfa", "alfa2", "beta", "Gamma"};
  QTest::newRow("å ä ö after z") << QStringList{"Ödla", "ärm", "Zebra", "Åska", "apa", "Vals"}
                                 << QStringList{"apa", "Vals", "Zebra", "Åska", "ärm", "Ödla"};
  QTest::newRow("equal but for case: given order kept")
      << QStringList{"b", "abc", "ABC", "Abc"} << QStringList{"abc", "ABC", "Abc", "b"};
  QTest::newRow("one name") << QStringList{"Ö"} << QStringList{"Ö"};
  QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestSwedishOrder::sortSwedish() {
  QFETCH(QStringList, names);
  QFETCH(QStringList, sorted);
  QStringList byPosition;
  for (const qsizetype i : SwedishOrder(names)) byPosition << names.at(i);
  QCOMPARE(byPosition, sorted);
  SortSwedish(names);
  QCOMPARE(names, sorted);
}

// Thousands of names in reverse order, with Swedish letters and both cases.
void TestSwedishOrder::longList() {
  const QStringList syllables{"å", "Ä", "ö", "z", "A", "b", "Ö", "a"};
  QStringList names;
  for (int i = 4999; i >= 0; --i)
    names << syllables[i % 8] + syllables[(i / 8) % 8] + syllables[(i / 64) % 8] + QString::number(i % 7);
  const std::vector<qsizetype> order = SwedishOrder(names);
  QCOMPARE(qsizetype(order.size()), names.size());
  std::vector<bool> seen(order.size());
  for (const qsizetype i : order) {
    QVERIFY(i >= 0 && i < names.size() && !seen[std::size_t(i)]);
    seen[std::size_t(i)] = true;
  }
  QCollator collator{QLocale(QLocale::Swedish)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (std::size_t k = 1; k < order.size(); ++k) {
    const QString& before = names.at(order[k - 1]);
    const QString& after = names.at(order[k]);
    const int c = collator.compare(before, after);
    QVERIFY2(c < 0 || (c == 0 && order[k - 1] < order[k]), qPrintable(before + " / " + after));
  }
}

QTEST_APPLESS_MAIN(TestSwedishOrder)

#include "tst_swedishorder.moc"

#pragma once
#include <QStringList>
#include <vector>

// Sorts names the way a Swedish user expects a list to be ordered: letter case
// does not count, and Å, Ä, Ö come after Z. (Plain QString comparison would put
// every capital before every small letter and Å, Ä, Ö by code point.)
void SortSwedish(QStringList& names);

// The same order as positions: the i-th entry of the result is the index in
// names of the i-th name in Swedish order. For lists whose rows carry more
// than the text they are sorted by.
std::vector<qsizetype> SwedishOrder(const QStringList& names);

#include "SwedishOrder.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <thread>

namespace {

// Making the keys is most of a sort's time; above this many names the second
// half gets its own thread (and its own collator: one is not shared).
constexpr qsizetype kSplitFrom = 2000;

std::vector<QCollatorSortKey> Keys(const QStringList& names, qsizetype from, qsizetype to) {
  QCollator collator{QLocale(QLocale::Swedish)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(std::size_t(to - from));
  for (qsizetype i = from; i < to; ++i) keys.push_back(collator.sortKey(names[i]));
  return keys;
}

}  // namespace

std::vector<qsizetype> SwedishOrder(const QStringList& names) {
  std::vector<qsizetype> order(std::size_t(names.size()));
  std::iota(order.begin(), order.end(), qsizetype{0});
  if (names.size() < 2) return order;
  // One sort key per name: a folder of thousands of files sorts without
  // running the full comparison for every pair.
  const qsizetype half = names.size() >= kSplitFrom ? names.size() / 2 : names.size();
  std::vector<QCollatorSortKey> second;
  std::jthread other;  // joins on the way out, also when the first half throws
  if (half < names.size()) other = std::jthread([&] { second = Keys(names, half, names.size()); });
  const std::vector<QCollatorSortKey> first = Keys(names, 0, half);
  if (other.joinable()) other.join();
  const auto key = [&](qsizetype i) -> const QCollatorSortKey& {
    return i < half ? first[std::size_t(i)] : second[std::size_t(i - half)];
  };
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return key(a).compare(key(b)) < 0; });
  return order;
}

void SortSwedish(QStringList& names) {
  if (names.size() < 2) return;
  QStringList sorted;
  sorted.reserve(names.size());
  for (qsizetype i : SwedishOrder(names)) sorted << names[i];
  names = std::move(sorted);
}

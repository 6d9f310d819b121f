#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// List operations that allocate nothing beyond the list's own growth.
namespace ListExtensions {

template <class T, class U>
void AddUnique(std::vector<T>& list, const U& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T, class U>
void RemoveNonAlloc(std::vector<T>& list, const U& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// The count is read again before every call, so the action may grow or shrink the list.
template <class T, class Fn>
void Iterate(std::vector<T>& list, Fn&& action) {
  for (std::size_t i = 0; i < list.size(); ++i) action(list[i]);
}

template <class T>
void Reverse_NoHeapAlloc(std::vector<T>& list) {
  if (list.size() < 2) return;
  for (std::size_t i = 0, j = list.size() - 1; i < j; ++i, --j) std::swap(list[i], list[j]);
}

// One step of an insertion sort: list[i] moves down past the items from `first` on that it is strictly less
// than, so equal items keep their order. How many places it moved.
template <class T, class Less>
std::size_t InsertDown(std::vector<T>& list, std::size_t first, std::size_t i, Less& less) {
  T item = list[i];
  std::size_t j = i;
  for (; j > first && less(item, list[j - 1]); --j) list[j] = list[j - 1];
  if (j != i) list[j] = item;
  return i - j;
}

// Sorts by `less`, moving an item down only while it is strictly less than the one before it: equal items
// keep their order, and a list almost in order costs almost nothing. True when any item moved.
template <class T, class Less>
bool InsertionSort_NoHeapAlloc(std::vector<T>& list, Less&& less) {
  bool moved = false;
  for (std::size_t i = 1; i < list.size(); ++i) moved |= InsertDown(list, 0, i, less) != 0;
  return moved;
}

// The list sorted stably by `less` through `scratch`: runs sorted by insertion, then merged pairwise. The
// caller keeps the scratch, so that it allocates only when it grows. `less` must be a strict weak order.
template <class T, class Less>
void MergeSortKeepingScratch(std::vector<T>& list, std::vector<T>& scratch, Less& less) {
  constexpr std::size_t kRun = 32;
  const std::size_t n = list.size();
  scratch.resize(n);
  for (std::size_t b = 0; b < n; b += kRun)
    for (std::size_t i = b + 1; i < std::min(n, b + kRun); ++i) InsertDown(list, b, i, less);
  T* from = list.data();
  T* to = scratch.data();
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      // Of equal items, the first run's go first: the merge keeps their order.
      std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, less);
    }
    std::swap(from, to);
  }
  if (from != list.data()) std::copy(from, from + n, list.data());
}

// InsertionSort_NoHeapAlloc's result, for a list that is mostly almost in order but may come in any order
// (a level just loaded): once the items have moved past a few places each on average, the rest is merged
// through `scratch` (MergeSortKeepingScratch). The insertion sort's sorted part keeps equal items in their
// order, as the merge does, so the result is the same. Merging needs a strict weak order: where `less` may
// not be one (a NaN key), `mayMerge()` says no and the insertion sort goes on. True when any item moved.
template <class T, class Less, class MayMerge>
bool SortAlmostInOrder(std::vector<T>& list, std::vector<T>& scratch, Less&& less, MayMerge&& mayMerge) {
  const std::size_t n = list.size();
  std::size_t budget = 8 * n + 64;  // places moved past, in all, before merging pays
  bool moved = false;
  for (std::size_t i = 1; i < n; ++i) {
    const std::size_t places = InsertDown(list, 0, i, less);
    if (places == 0) continue;
    moved = true;
    if (places < budget) {
      budget -= places;
    } else if (mayMerge()) {
      MergeSortKeepingScratch(list, scratch, less);
      return true;
    } else {
      budget = static_cast<std::size_t>(-1);
    }
  }
  return moved;
}

// SortAlmostInOrder by a float key, smallest first; it merges only where no key is NaN.
template <class T, class Key>
bool SortAlmostInOrderByKey(std::vector<T>& list, std::vector<T>& scratch, Key&& key) {
  return SortAlmostInOrder(
      list, scratch, [&key](const T& a, const T& b) { return key(a) < key(b); },
      [&] { return std::none_of(list.begin(), list.end(), [&key](const T& item) { return std::isnan(key(item)); }); });
}

}  // namespace ListExtensions

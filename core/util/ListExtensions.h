#pragma once

#include <algorithm>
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

// Sorts by `less`, moving an item down only while it is strictly less than the one before it: equal items
// keep their order, and a list almost in order costs almost nothing. True when any item moved.
template <class T, class Less>
bool InsertionSort_NoHeapAlloc(std::vector<T>& list, Less&& less) {
  bool moved = false;
  for (std::size_t i = 1; i < list.size(); ++i) {
    T item = list[i];
    std::size_t j = i;
    while (j > 0 && less(item, list[j - 1])) {
      list[j] = list[j - 1];
      --j;
    }
    if (j != i) {
      list[j] = item;
      moved = true;
    }
  }
  return moved;
}

}  // namespace ListExtensions

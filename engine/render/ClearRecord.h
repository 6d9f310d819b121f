#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/FillValues.h"

namespace engine {

// What a buffer (pixel words or depths) still holds of its last clear: every value outside its row's marked
// span is the clear's, bit for bit. Writers mark what they may have written; a clear with the same bits then
// writes only the marked spans, since the rest holds them already. A writer the record cannot follow calls
// Forget, and the next clear writes every value.
template <typename T>
class ClearRecord {
  static_assert(sizeof(T) == sizeof(std::uint32_t));

 public:
  void Resize(int width, int height) {
    _width = width;
    _from.assign(static_cast<std::size_t>(std::max(0, height)), EMPTY_FROM);
    _to.assign(_from.size(), EMPTY_TO);
    _known = false;
  }
  int width() const { return _width; }
  int height() const { return static_cast<int>(_from.size()); }

  // Every value was just written with `value`.
  void Cleared(T value) {
    _bits = std::bit_cast<std::uint32_t>(value);
    _known = true;
    std::fill(_from.begin(), _from.end(), EMPTY_FROM);
    std::fill(_to.begin(), _to.end(), EMPTY_TO);
  }
  void Forget() { _known = false; }
  bool Holds(T value) const { return _known && _bits == std::bit_cast<std::uint32_t>(value); }

  // Columns x0..x1 of rows y0..y1 may no longer hold the clear; clamped to the buffer.
  void Mark(int x0, int x1, int y0, int y1) {
    if (!_known) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, _width - 1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height() - 1);
    if (x0 > x1) return;
    // Starts and ends apart, so each loop is a vector min or max.
    int* const from = _from.data();
    int* const to = _to.data();
    for (int y = y0; y <= y1; ++y) from[y] = std::min(from[y], x0);
    for (int y = y0; y <= y1; ++y) to[y] = std::max(to[y], x1);
  }
  // Rows y0..y1 as the clear leaves them, writing only their marked spans. Only while known.
  void ClearRows(T* values, int y0, int y1) {
    const T value = std::bit_cast<T>(_bits);
    for (int y = y0; y <= y1; ++y) {
      const std::size_t at = static_cast<std::size_t>(y);
      if (_from[at] > _to[at]) continue;
      T* row = values + at * static_cast<std::size_t>(_width);
      FillValues(row + _from[at], value, static_cast<std::size_t>(_to[at] - _from[at] + 1));
      _from[at] = EMPTY_FROM;
      _to[at] = EMPTY_TO;
    }
  }
  // Asks for the lines of rows y0..y1's marked spans, for writing, ahead of their clear.
  void Prefetch(const T* values, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      const std::size_t at = static_cast<std::size_t>(y);
      if (_from[at] > _to[at]) continue;
      const T* row = values + at * static_cast<std::size_t>(_width);
      const auto last = reinterpret_cast<std::uintptr_t>(row + _to[at]);
      for (auto line = reinterpret_cast<std::uintptr_t>(row + _from[at]) & ~std::uintptr_t{63}; line <= last; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
    }
  }

 private:
  static constexpr int EMPTY_FROM = 1 << 30, EMPTY_TO = -1;  // a row's span is empty while from > to
  int _width = 0;
  std::uint32_t _bits = 0;
  bool _known = false;
  std::vector<int> _from, _to;  // per row, the first and last column marked
};

using ColorClearRecord = ClearRecord<std::uint32_t>;
using DepthClearRecord = ClearRecord<float>;

}  // namespace engine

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
    _rows.assign(static_cast<std::size_t>(std::max(0, height)), Span{});
    _known = false;
  }
  int width() const { return _width; }
  int height() const { return static_cast<int>(_rows.size()); }

  // Every value was just written with `value`.
  void Cleared(T value) {
    _bits = std::bit_cast<std::uint32_t>(value);
    _known = true;
    std::fill(_rows.begin(), _rows.end(), Span{});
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
    for (int y = y0; y <= y1; ++y) {
      Span& span = _rows[static_cast<std::size_t>(y)];
      span.from = std::min(span.from, x0);
      span.to = std::max(span.to, x1);
    }
  }
  // Rows y0..y1 as the clear leaves them, writing only their marked spans. Only while known.
  void ClearRows(T* values, int y0, int y1) {
    const T value = std::bit_cast<T>(_bits);
    for (int y = y0; y <= y1; ++y) {
      Span& span = _rows[static_cast<std::size_t>(y)];
      if (span.from > span.to) continue;
      T* row = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
      FillValues(row + span.from, value, static_cast<std::size_t>(span.to - span.from + 1));
      span = Span{};
    }
  }
  // Asks for the lines of rows y0..y1's marked spans, for writing, ahead of their clear.
  void Prefetch(const T* values, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      const Span span = _rows[static_cast<std::size_t>(y)];
      if (span.from > span.to) continue;
      const T* row = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
      const auto last = reinterpret_cast<std::uintptr_t>(row + span.to);
      for (auto line = reinterpret_cast<std::uintptr_t>(row + span.from) & ~std::uintptr_t{63}; line <= last; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
    }
  }

 private:
  struct Span {
    int from = 1 << 30, to = -1;  // empty while from > to
  };
  int _width = 0;
  std::uint32_t _bits = 0;
  bool _known = false;
  std::vector<Span> _rows;
};

using ColorClearRecord = ClearRecord<std::uint32_t>;
using DepthClearRecord = ClearRecord<float>;

}  // namespace engine

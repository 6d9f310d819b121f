#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/FillValues.h"

namespace engine {

// A strip's first and last column marked, empty while from > to: both in one place, so a mark's loop writes one
// array.
struct MarkedSpan {
  int from, to;
};

// What a buffer (pixel words or depths) still holds of its last clear: every value outside its rows' marked
// span is the clear's, bit for bit. Writers mark what they may have written; a clear with the same bits then
// writes only the marked spans, since the rest holds them already. A writer the record cannot follow calls
// Forget, and the next clear writes every value.
template <typename T>
class ClearRecord {
  static_assert(sizeof(T) == sizeof(std::uint32_t));

 public:
  // Marks are kept per strip of rows, not per row: a triangle's box then costs a few updates, and a clear
  // writes each row of a strip over the strip's span, which is nearly the same pixels for boxes.
  static constexpr int STRIP_ROWS = 8;

  void Resize(int width, int height) {
    _width = width;
    _height = std::max(0, height);
    const std::size_t strips = static_cast<std::size_t>((_height + STRIP_ROWS - 1) / STRIP_ROWS);
    _spans.assign(strips, EMPTY);
    _writes.assign(strips, 0);
    _known = false;
    ++_epoch;
  }
  int width() const { return _width; }
  int height() const { return _height; }

  // Every value was just written with `value`.
  void Cleared(T value) {
    _bits = std::bit_cast<std::uint32_t>(value);
    _known = true;
    std::fill(_spans.begin(), _spans.end(), EMPTY);
    ++_epoch;
  }
  void Forget() {
    _known = false;
    ++_epoch;
  }
  bool Holds(T value) const { return _known && _bits == std::bit_cast<std::uint32_t>(value); }

  // Columns x0..x1 of rows y0..y1 may no longer hold the clear; clamped to the buffer.
  void Mark(int x0, int x1, int y0, int y1) {
    if (!_known || !Clamp(x0, x1, y0, y1)) return;
    Widen(y0 / STRIP_ROWS, y1 / STRIP_ROWS, x0, x1);
  }
  // Mark here and in a record of the same size at once, for a writer of both buffers.
  template <typename U>
  void MarkWith(ClearRecord<U>& other, int x0, int x1, int y0, int y1) {
    if (!_known || !other._known || other._width != _width || other._height != _height) {
      Mark(x0, x1, y0, y1);
      other.Mark(x0, x1, y0, y1);
      return;
    }
    if (!Clamp(x0, x1, y0, y1)) return;
    Widen(y0 / STRIP_ROWS, y1 / STRIP_ROWS, x0, x1);
    other.Widen(y0 / STRIP_ROWS, y1 / STRIP_ROWS, x0, x1);
  }
  // Rows y0..y1 as the clear leaves them, writing only their strips' marked spans. Only while known.
  void ClearRows(T* values, int y0, int y1) {
    const T value = std::bit_cast<T>(_bits);
    for (int y = y0; y <= y1; ++y) {
      const Span span = _spans[static_cast<std::size_t>(y / STRIP_ROWS)];
      if (span.from > span.to) continue;
      T* row = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
      FillValues(row + span.from, value, static_cast<std::size_t>(span.to - span.from + 1));
    }
    // A strip is unmarked only once every one of its rows was written.
    for (int s = (y0 + STRIP_ROWS - 1) / STRIP_ROWS; s * STRIP_ROWS <= y1; ++s) {
      if (std::min(_height - 1, s * STRIP_ROWS + STRIP_ROWS - 1) > y1) break;
      _spans[static_cast<std::size_t>(s)] = EMPTY;
    }
  }
  // What tells a reader whether anything was written since it looked: the epoch moves on with every clear,
  // forget and resize, and each strip counts every mark made in it.
  std::uint64_t epoch() const { return _epoch; }
  const std::vector<std::uint32_t>& writes() const { return _writes; }
  // Asks for the lines of rows y0..y1's marked spans, for writing, ahead of their clear.
  void Prefetch(const T* values, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      const Span span = _spans[static_cast<std::size_t>(y / STRIP_ROWS)];
      if (span.from > span.to) continue;
      const T* row = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
      const auto last = reinterpret_cast<std::uintptr_t>(row + span.to);
      for (auto line = reinterpret_cast<std::uintptr_t>(row + span.from) & ~std::uintptr_t{63}; line <= last; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1, 3);
    }
  }

 private:
  template <typename>
  friend class ClearRecord;
  using Span = MarkedSpan;
  static constexpr Span EMPTY = {1 << 30, -1};
  // The box clamped to the buffer; false when nothing of it is left.
  bool Clamp(int& x0, int& x1, int& y0, int& y1) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, _width - 1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, _height - 1);
    return x0 <= x1 && y0 <= y1;
  }
  void Widen(int firstStrip, int lastStrip, int x0, int x1) {
    Span* const spans = _spans.data();
    std::uint32_t* const writes = _writes.data();
    for (int s = firstStrip; s <= lastStrip; ++s) {
      Span& span = spans[s];
      span.from = std::min(span.from, x0);
      span.to = std::max(span.to, x1);
      ++writes[s];
    }
  }
  int _width = 0;
  int _height = 0;
  std::uint32_t _bits = 0;
  bool _known = false;
  std::uint64_t _epoch = 0;
  std::vector<Span> _spans;  // per strip of rows
  std::vector<std::uint32_t> _writes;  // per strip: marks made in it
};

using ColorClearRecord = ClearRecord<std::uint32_t>;
using DepthClearRecord = ClearRecord<float>;

}  // namespace engine

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Square blocks of a depth buffer whose last clear has not been written yet: every value of an owed block is
// `value`. A frame then writes depth only where it draws; whoever reads the depth as numbers first calls
// Settle, which writes the owed values out.
class OwedDepthClear {
 public:
  static constexpr int BLOCK = 8;  // pixels a side

  void Resize(int width, int height) {
    _width = width;
    _height = height;
    _blocksX = (width + BLOCK - 1) / BLOCK;
    _owed.assign(static_cast<std::size_t>(_blocksX) * static_cast<std::size_t>((height + BLOCK - 1) / BLOCK), 0);
    _any = false;
  }
  int width() const { return _width; }
  int height() const { return _height; }
  int blocksX() const { return _blocksX; }
  float value() const { return _value; }
  bool any() const { return _any; }
  bool Owed(std::size_t block) const { return _owed[block] != 0; }
  const std::uint8_t* blocks() const { return _owed.data(); }  // per block, non-zero while owed

  // A new clear replaces every earlier one still owed, so one value serves all owed blocks.
  void OweAll(float value) {
    _value = value;
    std::fill(_owed.begin(), _owed.end(), std::uint8_t{1});
    _any = !_owed.empty();
  }
  // Writes one block's owed value out, when it owes one.
  void SettleBlock(std::size_t block, float* depth) {
    if (_owed[block] == 0) return;
    _owed[block] = 0;
    const int bx = static_cast<int>(block % static_cast<std::size_t>(_blocksX));
    const int by = static_cast<int>(block / static_cast<std::size_t>(_blocksX));
    const int x0 = bx * BLOCK, x1 = std::min(x0 + BLOCK, _width);
    const int y0 = by * BLOCK, y1 = std::min(y0 + BLOCK, _height);
    const float value = _value;
    float* row = depth + static_cast<std::size_t>(y0) * static_cast<std::size_t>(_width);
    if (x1 - x0 == BLOCK) {  // a whole block's width: a fixed count of stores, which the compiler makes wide
      for (int y = y0; y < y1; ++y, row += _width)
        for (int c = 0; c < BLOCK; ++c) row[x0 + c] = value;
      return;
    }
    for (int y = y0; y < y1; ++y, row += _width) std::fill(row + x0, row + x1, value);
  }
  // For a draw that writes every value of the block itself: the owed value is never written.
  void Forgo(std::size_t block) { _owed[block] = 0; }
  void Settle(float* depth) {
    if (!_any) return;
    for (std::size_t block = 0; block < _owed.size(); ++block) SettleBlock(block, depth);
    _any = false;
  }

 private:
  int _width = 0, _height = 0, _blocksX = 0;
  float _value = 0.0f;
  bool _any = false;
  std::vector<std::uint8_t> _owed;
};

}  // namespace engine

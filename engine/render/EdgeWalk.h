#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// One edge walked up the rows: on each row, the first (start) or last (end) step of the span on its inside,
// e + k * stepX >= 0, exactly. That bound is floor(e / |stepX|) up to sign, kept with its remainder, so a row
// costs additions and the only division is at the first row.
struct EdgeWalk {
  enum Bound { START, END, WHOLE_ROW };  // WHOLE_ROW: a horizontal step of 0, the row is all in or all out
  Bound bound = WHOLE_ROW;
  std::int64_t q = 0, r = 0;          // floor(e / t) and e - q * t
  std::int64_t stepQ = 0, stepR = 0;  // the same for the change per row
  std::int64_t t = 1;

  EdgeWalk() = default;
  EdgeWalk(std::int64_t e, std::int64_t stepX, std::int64_t stepY) {
    bound = stepX > 0 ? START : (stepX < 0 ? END : WHOLE_ROW);
    t = stepX != 0 ? (stepX > 0 ? stepX : -stepX) : 1;
    q = FloorDiv(e, t);
    r = e - q * t;
    stepQ = FloorDiv(stepY, t);
    stepR = stepY - stepQ * t;
  }
  void Limit(std::int64_t& k0, std::int64_t& k1) const {
    if (bound == START) k0 = std::max(k0, -q);
    else if (bound == END) k1 = std::min(k1, q);
    else if (q < 0) k1 = -1;
  }
  void NextRow() {
    q += stepQ;
    r += stepR;
    const bool carry = r >= t;
    r -= carry ? t : 0;
    q += carry ? 1 : 0;
  }
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace engine {

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// floor(a / b) for b > 0, with the remainder a - q * b in [0, b). Where both fit a double's mantissa the
// quotient comes from a double division, which lands on floor(a / b) or one above it (a 64-bit integer
// division costs several times as long); the remainder's sign settles which, so the result is exact.
inline std::int64_t FloorDivPositive(std::int64_t a, std::int64_t b, std::int64_t& r) {
  constexpr std::int64_t EXACT = std::int64_t{1} << 53;
  if (a > -EXACT && a < EXACT && b < EXACT) {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(a) / static_cast<double>(b));
    r = a - q * b;
    if (r < 0) --q, r += b;
    return q;
  }
  const std::int64_t q = FloorDiv(a, b);
  r = a - q * b;
  return q;
}

// One edge walked up the rows: on each row, the first (start) or last (end) step of the span on its inside,
// e + k * stepX >= 0, exactly. That bound is floor(e / |stepX|) up to sign, kept with its remainder, so a row
// costs additions and the only division is at the first row.
//
// A horizontal edge (stepX 0) bounds no column, and of its triangle's box it can leave out only its own row,
// when it does not own the centres on it; the rasteriser's set-up leaves that row out of the box and walks no
// such edge. Made for one anyway, a walk limits nothing.
struct EdgeWalk {
  enum Bound { START, END };
  // Left unset by default: a triangle's set-up makes every walk it keeps, many thousands a frame.
  Bound bound;
  std::int64_t q;             // floor(e / t)
  std::int64_t rest;          // e - q * t - t, in [-t, 0): biased, so a carry is told by its sign alone
  std::int64_t stepQ, stepR;  // floor(stepY / t) and its remainder
  std::int64_t t;

  EdgeWalk() = default;
  EdgeWalk(std::int64_t e, std::int64_t stepX, std::int64_t stepY) {
    if (stepX == 0) {  // limits nothing
      bound = START;
      q = stepQ = stepR = 0;
      t = 1;
      rest = -1;
      return;
    }
    bound = stepX > 0 ? START : END;
    t = stepX > 0 ? stepX : -stepX;
    q = FloorDivPositive(e, t, rest);
    rest -= t;
    stepQ = FloorDivPositive(stepY, t, stepR);
  }
  std::int64_t Remainder() const { return rest + t; }  // e - q * t
  std::int64_t First() const { return -q; }  // a start edge's first column inside
  std::int64_t Last() const { return q; }    // an end edge's last column inside
  // The carry is worked out with a mask: on a slope it comes and goes from row to row, and compilers make the
  // plain conditional a branch, which mispredicts.
  void NextRow() {
    rest += stepR;
    const std::int64_t stay = rest >> 63;  // all ones unless the remainder reached t
    rest -= t & ~stay;
    q += stepQ + 1 + stay;
  }
  // NextRow `rows` times over: each row adds stepR to the remainder, and every t of the sum is a carry.
  void Skip(std::int64_t rows) {
    std::int64_t remainder;
    const std::int64_t carries = FloorDivPositive(rest + t + rows * stepR, t, remainder);
    rest = remainder - t;
    q += rows * stepQ + carries;
  }
};

// A triangle's spans row by row from two walks: a start edge and an end edge. One side of a triangle with no
// row edge has two edges, which meet at the middle vertex; their lines cross only there, so on rows below it
// the lower edge alone bounds that side and above it the upper one. On the row through the vertex both give
// the same bound: both edges' lines pass through it and, being of one kind, both own its centre or neither
// does. So the upper edge's walk, set up at the first row whose centre is not below the vertex, takes over
// there, and each row costs two walks rather than three.
struct SpanWalk {
  EdgeWalk start, end;
  EdgeWalk next;  // takes over the side of its own kind at row `nextRow`
  int nextRow;    // past the box when no walk takes over

  // The span [k0, k1] of row y in columns from the box's left (empty when k0 > k1), clamped to [0, last]; the
  // walks then stand at the next row.
  void Row(int y, std::int64_t last, std::int64_t& k0, std::int64_t& k1) {
    if (y == nextRow) [[unlikely]]
      TakeOver();
    Step(last, k0, k1);
  }
  // Row(y + j, ...) for j from 0 to count - 1, handing each span to `each(j, k0, k1)`, with the take-over
  // placed between rows rather than looked for on each.
  template <class Each>
  void Rows(int y, int count, std::int64_t last, Each&& each) {
    auto row = [&](int j) {
      std::int64_t k0, k1;
      Step(last, k0, k1);
      each(j, k0, k1);
    };
    int j = 0;
    if (nextRow >= y && nextRow - y < count) {
      for (; j < nextRow - y; ++j) row(j);
      TakeOver();
    }
    for (; j < count; ++j) row(j);
  }
  // How many columns the spans of Rows(y, count, last, ...) hold in all, the walks then standing where Rows
  // leaves them.
  std::int64_t Covered(int y, int count, std::int64_t last) {
    std::int64_t sum = 0;
    int j = 0;
    if (nextRow >= y && nextRow - y < count) {
      j = nextRow - y;
      sum = CountRows(j, last);
      TakeOver();
    }
    return sum + CountRows(count - j, last);
  }
  void TakeOver() { (next.bound == EdgeWalk::START ? start : end) = next; }
  // The walks moved on from row y by `count` rows, as that many calls of Row would leave them.
  void Skip(int y, int count) {
    int j = 0;
    if (nextRow >= y && nextRow - y < count) {
      j = nextRow - y;
      start.Skip(j);
      end.Skip(j);
      TakeOver();
    }
    start.Skip(count - j);
    end.Skip(count - j);
  }
  // Covered for rows the walks cover without a take-over. An edge up a column (a vertical one, common in the
  // views drawn) stays on its column, so its walk is left where it is rather than stepped by nothing.
  static constexpr std::int64_t FAR = std::int64_t{1} << 40;  // columns well inside what a difference holds
  std::int64_t CountRows(int count, std::int64_t last) {
    if (count <= 0) return 0;
    const EdgeWalk s0 = start, e0 = end;
    const bool startMoves = start.stepQ != 0 || start.stepR != 0, endMoves = end.stepQ != 0 || end.stepR != 0;
    // Mostly no span of the rows is clamped, so each is the walks' columns apart. Each walk's column only
    // moves one way, so the first and last rows tell whether that holds for all of them. The differences
    // and their sum are taken unsigned: far off the box they may wrap, and are then not used.
    auto apart = [](std::int64_t first, std::int64_t last) {
      const auto width = static_cast<std::int64_t>(static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first) + 1);
      return static_cast<std::uint64_t>(std::max<std::int64_t>(0, width));
    };
    std::uint64_t sum = 0;
    std::int64_t firstEnd = 0, lastEnd = 0;
    auto rows = [&](auto startStep, auto endStep) {
      EdgeWalk s = start, e = end;  // locals, kept in registers
      for (int j = 1; j < count; ++j) {
        sum += apart(s.First(), e.Last());
        if constexpr (decltype(startStep)::value) s.NextRow();
        if constexpr (decltype(endStep)::value) e.NextRow();
      }
      firstEnd = s.First();
      lastEnd = e.Last();
      sum += apart(firstEnd, lastEnd);
      if constexpr (decltype(startStep)::value) s.NextRow();
      if constexpr (decltype(endStep)::value) e.NextRow();
      start = s;
      end = e;
    };
    ByMoves(startMoves, endMoves, rows);
    auto inside = [last](std::int64_t first, std::int64_t end) { return first >= 0 && first <= FAR && end <= last && end >= -FAR; };
    if (inside(s0.First(), e0.Last()) && inside(firstEnd, lastEnd)) return static_cast<std::int64_t>(sum);
    // Otherwise row by row, from where the walks stood.
    return ClampedRows(s0, e0, count, last, startMoves, endMoves);
  }
  // The same count from walks standing at s and e, each row clamped to the box.
  static std::int64_t ClampedRows(EdgeWalk s, EdgeWalk e, int count, std::int64_t last, bool startMoves,
                                  bool endMoves) {
    std::int64_t sum = 0;
    ByMoves(startMoves, endMoves, [&](auto startStep, auto endStep) {
      for (int j = 0; j < count; ++j) {
        const std::int64_t k0 = std::max<std::int64_t>(0, s.First()), k1 = std::min(last, e.Last());
        sum += k1 < k0 ? 0 : k1 - k0 + 1;  // k1 - k0 alone could overflow on an empty row far off the box
        if constexpr (decltype(startStep)::value) s.NextRow();
        if constexpr (decltype(endStep)::value) e.NextRow();
      }
    });
    return sum;
  }
  // Runs rows(startStep, endStep) with whether each walk moves known to the compiler, so a walk that stays on
  // its column is not stepped.
  template <class Rows>
  static void ByMoves(bool startMoves, bool endMoves, Rows&& rows) {
    if (startMoves && endMoves) rows(std::true_type(), std::true_type());
    else if (startMoves) rows(std::true_type(), std::false_type());
    else if (endMoves) rows(std::false_type(), std::true_type());
    else rows(std::false_type(), std::false_type());
  }
  // The span of the row the walks stand at, then on to the next row.
  void Step(std::int64_t last, std::int64_t& k0, std::int64_t& k1) {
    k0 = std::max<std::int64_t>(0, start.First());
    k1 = std::min(last, end.Last());
    start.NextRow();
    end.NextRow();
  }
};

}  // namespace engine

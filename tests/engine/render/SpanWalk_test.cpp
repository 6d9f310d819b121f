// Counting a triangle's hidden rows: SpanWalk::Covered must give the plain sum of the rows' clamped spans, with
// the walks left where stepping row by row leaves them, whether or not a span is clamped, empty or far off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/EdgeWalk.h"

using namespace engine;

namespace {

// An edge as the set-up gives it: its value at the box's left column on the walk's first row, and its steps.
struct Edge {
  std::int64_t e, stepX, stepY;
  // The span's bound on row `row` from the edge's own floor division, with no walk.
  std::int64_t Bound(int row) const {
    const std::int64_t value = e + row * stepY, t = stepX > 0 ? stepX : -stepX;
    return stepX > 0 ? -FloorDiv(value, t) : FloorDiv(value, t);
  }
};

struct Spans {
  Edge start, end, next;  // `next` from row `nextRow` on, of its own kind
  int nextRow;

  SpanWalk Walk() const {
    SpanWalk walk;
    walk.start = EdgeWalk(start.e, start.stepX, start.stepY);
    walk.end = EdgeWalk(end.e, end.stepX, end.stepY);
    walk.next = EdgeWalk(next.e, next.stepX, next.stepY);
    walk.nextRow = nextRow;
    return walk;
  }
  // Rows from 0 to `count` - 1, clamped to [0, last] and summed, by the plain rule.
  std::int64_t Sum(int count, std::int64_t last) const {
    std::int64_t sum = 0;
    for (int row = 0; row < count; ++row) {
      const bool taken = row >= nextRow;
      const Edge& s = taken && next.stepX > 0 ? next : start;
      const Edge& e = taken && next.stepX < 0 ? next : end;
      const int sRow = taken && next.stepX > 0 ? row - nextRow : row, eRow = taken && next.stepX < 0 ? row - nextRow : row;
      const std::int64_t k0 = std::max<std::int64_t>(0, s.Bound(sRow)), k1 = std::min(last, e.Bound(eRow));
      sum += k1 < k0 ? 0 : k1 - k0 + 1;
    }
    return sum;
  }
};

// Counts `count` rows from row `from` (after drawing the rows before it), then checks the sum and that the
// walks go on as a walk stepped row by row does.
void Check(const Spans& spans, int from, int count, std::int64_t last) {
  SpanWalk counted = spans.Walk(), stepped = spans.Walk();
  for (int y = 0; y < from; ++y) {
    std::int64_t k0, k1;
    counted.Row(y, last, k0, k1);
    stepped.Row(y, last, k0, k1);
  }
  const std::int64_t sum = counted.Covered(from, count, last);
  EXPECT_EQ(sum, spans.Sum(from + count, last) - spans.Sum(from, last))
      << "start " << spans.start.e << "/" << spans.start.stepY << " end " << spans.end.e << "/" << spans.end.stepY
      << " rows " << from << "+" << count << " last " << last;
  for (int y = from; y < from + count; ++y) {
    std::int64_t k0, k1;
    stepped.Row(y, last, k0, k1);
  }
  for (int y = from + count; y < from + count + 3; ++y) {
    std::int64_t a0, a1, b0, b1;
    counted.Row(y, last, a0, a1);
    stepped.Row(y, last, b0, b1);
    ASSERT_EQ(a0, b0) << "row " << y;
    ASSERT_EQ(a1, b1) << "row " << y;
  }
}

TEST(SpanWalkCovered, MatchesThePlainSumOfClampedSpans) {
  constexpr std::int64_t BIG = std::int64_t{1} << 53;
  // Start edges step right (stepX > 0), end edges left; steps per row in 1/256 pixel.
  const std::vector<Spans> table = {
      {{-2560, 256, -128}, {5120, -256, 64}, {0, 256, 0}, 99},    // inside the box on every row
      {{-2560, 256, 0}, {5120, -256, 0}, {0, 256, 0}, 99},        // both up a column
      {{-2560, 256, 0}, {5120, -256, 300}, {0, 256, 0}, 99},      // one up a column
      {{1024, 256, -300}, {5120, -256, 64}, {0, 256, 0}, 99},     // starts left of the box, then comes in
      {{-2560, 256, -128}, {9000, -256, 500}, {0, 256, 0}, 99},   // reaches past its right end
      {{-2560, 256, -700}, {2560, -256, -700}, {0, 256, 0}, 99},  // narrows to nothing: empty rows on top
      {{-9000, 256, 700}, {-200, -256, 700}, {0, 256, 0}, 99},    // empty, then opens
      {{-2560, 256, -128}, {5120, -256, 64}, {-5000, 256, 900}, 3},  // the start edge taken over
      {{-2560, 256, -128}, {5120, -256, 64}, {4000, -256, -600}, 5}, // the end edge taken over
      {{-(BIG + 77), 3, 999}, {BIG - 5, -7, 1}, {0, 256, 0}, 99},    // bounds far outside the box
      {{BIG * 64, 1, -1}, {-BIG * 64, -1, 1}, {0, 256, 0}, 99},      // and past what a sum of them holds
      {{-(BIG * 640), 1, 1}, {-(BIG * 640), -1, -1}, {0, 256, 0}, 99},  // and past what a difference holds
      {{-2561, 257, -255}, {5121, -255, 255}, {0, 256, 0}, 99},      // remainders landing on the divisor
  };
  for (const Spans& spans : table)
    for (std::int64_t last : {0, 12, 20, 40})
      for (int from : {0, 1, 3, 5, 8})
        for (int count : {1, 2, 7, 8, 9, 32}) Check(spans, from, count, last);
}

TEST(SpanWalkCovered, MatchesThePlainSumOnGeneratedWalks) {
  std::mt19937_64 random(11);
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(hi - lo + 1));
  };
  for (int i = 0; i < 20000; ++i) {
    // Steps across from a pixel (256) to a few subpixels, so slopes run from steep to nearly flat.
    const std::int64_t ts = pick(1, 600), te = pick(1, 600), tn = pick(1, 600);
    const std::int64_t ys = i % 5 == 0 ? 0 : pick(-2000, 2000), ye = i % 7 == 0 ? 0 : pick(-2000, 2000);
    Spans spans{{pick(-40, 10) * ts + pick(0, ts - 1), ts, ys},
                {pick(-10, 50) * te + pick(0, te - 1), -te, ye},
                {pick(-30, 50) * tn, i % 2 ? tn : -tn, pick(-2000, 2000)},
                static_cast<int>(pick(0, 40))};
    const std::int64_t last = pick(0, 45);
    const int from = static_cast<int>(pick(0, 12)), count = static_cast<int>(pick(1, 33));
    Check(spans, from, count, last);
    if (HasFatalFailure()) return;
  }
}

}  // namespace

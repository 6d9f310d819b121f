/*
 * Checks how AnimationCurve evaluates between and beyond its keys, and how its key list behaves
 * under edits. Keyframe takes time, value, incoming tangent and outgoing tangent; a segment is
 * shaped by the outgoing tangent of its left key and the incoming tangent of its right key.
 * Outside the keys the end values are held. The editing calls report positions in the time-sorted
 * list, with -1 for a refused change.
 */
#include "engine/math/AnimationCurve.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

// A curve without keys reads as 0. A single key ignores its tangents: following the slope of 3 to
// time 50 would give 154 instead of 7.
TEST(MathAnimationCurve, EmptyAndSingleKeyCurves) {
  const AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
  EXPECT_EQ(empty.Evaluate(12.0f), 0.0f);
  const AnimationCurve single{Keyframe(1.0f, 7.0f, 3.0f, 3.0f)};
  EXPECT_EQ(single.Evaluate(-5.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(1.0f), 7.0f);
  EXPECT_EQ(single.Evaluate(50.0f), 7.0f);
}

TEST(MathAnimationCurve, LinearIsAStraightLineHeldAtTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
  struct Case {
    float time, value;
  };
  const Case cases[] = {{-10.0f, 10.0f}, {1.0f, 10.0f}, {1.5f, 12.5f}, {2.0f, 15.0f},
                        {2.9f, 19.5f},   {3.0f, 20.0f}, {30.0f, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(line.Evaluate(c.time), c.value, 1e-5f));
  }
  // Equal start and end times collapse to one key that carries the end value, so even time 0 reads
  // 5.
  const AnimationCurve instant = AnimationCurve::Linear(2.0f, 0.0f, 2.0f, 5.0f);
  EXPECT_EQ(instant.length(), 1);
  EXPECT_EQ(instant.Evaluate(0.0f), 5.0f);
}

// Smoothstep is 3t^2 - 2t^3, so a quarter of the way gives 0.1875 - 0.03125 = 0.15625.
TEST(MathAnimationCurve, EaseInOutIsTheSmoothstep) {
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  struct Case {
    float time, value;
  };
  const Case cases[] = {{-1.0f, 0.0f},     {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                        {0.75f, 0.84375f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(ease.Evaluate(c.time), c.value, 1e-6f));
  }
  const AnimationCurve scaled = AnimationCurve::EaseInOut(2.0f, 10.0f, 6.0f, 30.0f);
  EXPECT_TRUE(Near(scaled.Evaluate(4.0f), 20.0f, 1e-5f));
  // Time 3 is a quarter of the way from 2 to 6, so the value is 10 + 20 * 0.15625 = 13.125.
  EXPECT_TRUE(Near(scaled.Evaluate(3.0f), 10.0f + 20.0f * 0.15625f, 1e-5f));
}

TEST(MathAnimationCurve, ConstantHoldsItsValue) {
  const AnimationCurve flat = AnimationCurve::Constant(0.0f, 4.0f, 2.5f);
  // The range runs past both keys, and steps of 0.5 are exact in binary, so the loop does reach 5.
  for (float t = -1.0f; t <= 5.0f; t += 0.5f) EXPECT_EQ(flat.Evaluate(t), 2.5f);
}

TEST(MathAnimationCurve, TangentsAreScaledByTheSegmentDuration) {
  // Slope 1 at both ends of a two-second segment from 0 to 2 is the straight line; an unscaled tangent
  // would sag below it.
  const AnimationCurve curve{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(2.0f, 2.0f, 1.0f, 1.0f)};
  for (float t = 0.0f; t <= 2.0f; t += 0.25f) EXPECT_TRUE(Near(curve.Evaluate(t), t, 1e-5f)) << t;
  // Out of the left key and into the right key are the tangents that count.
  const AnimationCurve bump{Keyframe(0.0f, 0.0f, 99.0f, 2.0f), Keyframe(1.0f, 0.0f, -2.0f, 99.0f)};
  // With both values 0, the midpoint of the cubic is (out - in) / 8 = (2 + 2) / 8 = 0.5. Using
  // either 99 would miss this by far.
  EXPECT_TRUE(Near(bump.Evaluate(0.5f), 0.5f, 1e-6f));
}

TEST(MathAnimationCurve, InfiniteTangentSteps) {
  const float inf = Mathf::Infinity;
  // An infinite outgoing tangent holds the left value right up to the next key, where the value
  // jumps.
  const AnimationCurve stepOut{Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)};
  EXPECT_EQ(stepOut.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(stepOut.Evaluate(0.999f), 1.0f);
  EXPECT_EQ(stepOut.Evaluate(1.0f), 5.0f);
  // An infinite incoming tangent holds the segment before it in the same way. The segment after it
  // is unaffected and passes through 7, midway between 5 and 9.
  const AnimationCurve stepIn{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, inf, 0.0f), Keyframe(2.0f, 9.0f)};
  EXPECT_EQ(stepIn.Evaluate(0.5f), 1.0f);
  EXPECT_TRUE(Near(stepIn.Evaluate(1.5f), 7.0f));
}

TEST(MathAnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve curve;
  // AddKey returns the index where the key lands, not the order of insertion: 0 goes in front of
  // 2, then 1 between them.
  EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
  EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 3);
  EXPECT_EQ(curve.AddKey(1.0f, -1.0f), -1);  // a key already sits at that time
  ASSERT_EQ(curve.length(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.keys[i].time, static_cast<float>(i));
  EXPECT_EQ(curve.keys[1].value, 10.0f);

  // The result is the index after re-sorting. Times 0, 1, 2, 3 become 1, 2, 2.5, 3, so the moved
  // key ends at 2.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2.5f, 25.0f)), 2);
  EXPECT_EQ(curve.keys[0].time, 1.0f);
  EXPECT_EQ(curve.keys[2].time, 2.5f);
  // Time 3 is taken, so the move is refused and the key stays where it was. An index out of range
  // is refused too.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 0.0f)), -1);
  EXPECT_EQ(curve.keys[0].time, 1.0f);
  EXPECT_EQ(curve.MoveKey(9, Keyframe(8.0f, 0.0f)), -1);
  curve.RemoveKey(0);
  // Removing an index that does not exist changes nothing, so just one of the four keys is gone.
  curve.RemoveKey(17);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys[0].time, 2.0f);

  const AnimationCurve unsorted{Keyframe(3.0f, 3.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
  EXPECT_EQ(unsorted.keys[0].time, 1.0f);
  EXPECT_EQ(unsorted.keys[2].time, 3.0f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the scalar helpers in Mathf: rounding, comparison, interpolation, angles, damping, powers
 * of two, noise and gamma. Much of it concerns edge cases where a plain formula would overflow,
 * divide by zero or go the long way round. Many cases are tables run through a loop, with
 * SCOPED_TRACE naming the failing row. The damping functions are the stateful ones: the caller
 * keeps a velocity and passes it back in by reference on each step.
 */
#include "engine/math/Mathf.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>


namespace engine {
namespace {

using test::Near;

TEST(Mathf, EpsilonIsTheSmallestDenormal) {
  // Epsilon is the smallest positive float, not the gap between 1 and the next float that
  // std::numeric_limits calls epsilon.
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  EXPECT_TRUE(Near(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f, 1e-7f));
  EXPECT_TRUE(Near(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f));
}

TEST(Mathf, RoundTiesToEven) {
  struct Case {
    float input;
    float expected;
  };
  // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. The value 0.49999997 catches
  // an implementation that adds 0.5 and takes the floor, because that sum rounds up to 1 in float.
  // At 16777216, which is 2^24, floats have no fraction left to round.
  const Case cases[] = {
      {0.5f, 0.0f},         {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},        {-0.5f, 0.0f},
      {-1.5f, -2.0f},       {-2.5f, -2.0f}, {-3.5f, -4.0f}, {0.49999997f, 0.0f}, {2.5000002f, 3.0f},
      {-2.4999998f, -2.0f}, {3.2f, 3.0f},   {-3.7f, -4.0f}, {0.0f, 0.0f},        {16777216.0f, 16777216.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mathf::Round(c.input), c.expected);
    EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.expected));
  }
}

TEST(Mathf, FloatToIntConversionsNameTheirRounding) {
  struct Case {
    float input;
    int trunc, floor, ceil;
  };
  // Negative inputs separate the three roundings: -2.9 truncates to -2, but its floor is -3. For
  // positive inputs truncation and floor agree.
  const Case cases[] = {
      {2.9f, 2, 2, 3}, {-2.9f, -2, -3, -2}, {-0.5f, 0, -1, 0}, {0.1f, 0, 0, 1}, {-3.0f, -3, -3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mathf::TruncToInt(c.input), c.trunc);
    EXPECT_EQ(Mathf::FloorToInt(c.input), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.input), c.ceil);
  }
}

// Casting an out-of-range float or a NaN to int is undefined behaviour in C++, so these results
// must come from explicit checks. INT_MIN is -2^31, which a float holds exactly, and must come
// through unchanged.
TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
  EXPECT_EQ(Mathf::TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::TruncToInt(-2147483648.0f), INT_MIN);
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithADenormalFloor) {
  const float tiny = Mathf::Epsilon;
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the inputs: at one million a difference of 0.5 passes and 2 does not.
  // Near zero a fixed floor takes over, and its limit is strict, so 7 denormal steps pass and 8
  // fail. NaN is not close to anything.
  const Case cases[] = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000001f, true},
      {1.0f, 1.000002f, false},
      {1e6f, 1000000.5f, true},
      {1e6f, 1000002.0f, false},
      {-1e6f, -1000000.5f, true},
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      {0.0f, tiny, true},
      {0.0f, 7.0f * tiny, true},
      {0.0f, 8.0f * tiny, false},
      {0.0f, 1e-30f, false},  // tiny but far from zero in relative terms
      {1e-30f, 1.0000001e-30f, true},
      {1e-30f, 2e-30f, false},
      {-1.0f, 1.0f, false},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
  }
}

TEST(Mathf, FmodTakesTheSignOfTheDividend) {
  struct Case {
    float a, b, expected;
  };
  // The sign of the divisor has no effect: 5.5 gives 1.5 with both 2 and -2. Repeat, tested
  // further down, wraps negative input to a positive result instead.
  const Case cases[] = {{5.5f, 2.0f, 1.5f},    {-5.5f, 2.0f, -1.5f}, {5.5f, -2.0f, 1.5f},
                        {-5.5f, -2.0f, -1.5f}, {4.0f, 2.0f, 0.0f},   {0.25f, 1.0f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " % " << c.b);
    EXPECT_EQ(Mathf::Fmod(c.a, c.b), c.expected);
  }
}

TEST(Mathf, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so a test with >= gives 1 where reading the sign bit
  // would give -1.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
  EXPECT_EQ(Mathf::Sign(Mathf::NegativeInfinity), -1.0f);
}

TEST(Mathf, LerpClampsAndLerpUnclampedExtrapolates) {
  struct Case {
    float t, clamped, unclamped;
  };
  // At t = 2 the free version gives 10 + 10 * 2 = 30, while the clamped one stops at 20.
  const Case cases[] = {
      {-1.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 10.0f}, {0.25f, 12.5f, 12.5f}, {1.0f, 20.0f, 20.0f}, {2.0f, 20.0f, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped);
  }
}

TEST(Mathf, InverseLerpClampsAndIsZeroForAnEmptyRange) {
  struct Case {
    float a, b, value, expected;
  };
  // A reversed range works: (2.5 - 10) / (0 - 10) = 0.75. When both ends are equal the result is 0
  // for any value here, where a plain division would yield infinity or NaN.
  const Case cases[] = {
      {0.0f, 10.0f, 2.5f, 0.25f}, {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},  {10.0f, 0.0f, 2.5f, 0.75f},
      {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 100.0f, 0.0f}, {3.0f, 3.0f, -100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " at " << c.value);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected);
  }
}

TEST(Mathf, MixedIntAndFloatArgumentsTakeTheFloatOverload) {
  const float speed = 2.5f;
  // If the int overload were chosen, 2.5 would be cut to 2.
  EXPECT_EQ(Mathf::Max(0, speed), 2.5f);
  EXPECT_EQ(Mathf::Min(speed, 1), 1.0f);
  EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
  // A double with two ints matches no overload exactly, yet it must compile and keep its fraction.
  EXPECT_EQ(Mathf::Clamp(0.25, 0, 1), 0.25f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_EQ(Mathf::Max({3, 9, -2}), 9);
  EXPECT_EQ(Mathf::Min({3.0f, -9.5f, 2.0f}), -9.5f);
  // An empty list yields 0 rather than reading a first element that is not there.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps into the range from 0 up to but not including the length, so -1 over 3 gives 2.
  // PingPong has twice that period: 4 over 3 climbs to 3 and comes back to 2. A length of 0 gives
  // 0 for both instead of NaN.
  const Case cases[] = {
      {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f}, {-1.0f, 3.0f, 2.0f, 1.0f},
      {6.0f, 3.0f, 0.0f, 0.0f}, {7.5f, 3.0f, 1.5f, 1.5f}, {5.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " over " << c.length);
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
  }
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
  struct Case {
    float from, to, delta;
  };
  // The difference lies above -180 and at most 180, so exactly half a turn comes out positive,
  // even towards -180.
  const Case cases[] = {{0.0f, 90.0f, 90.0f},    {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
                        {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
                        {720.0f, 0.0f, 0.0f},    {-45.0f, 45.0f, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta);
    // The result is the start plus the difference and is not wrapped, so going from 350 to 10 ends
    // at 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.from, c.to, 1.0f), c.from + c.delta);
  }
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 5.0f), 10.0f + 360.0f);  // t clamps
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 20.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 1.0f), 5.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // Once the target is within reach, the target itself is returned, so this is 10 and not 370 as
  // LerpAngle would give.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // The eased quarter is 0.15625, as in a smoothstep, scaled here by 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  // 300 frames of 1/60 make five seconds, many times the smoothing time of 0.3. The value may
  // neither pass the target nor fall back on any frame.
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_TRUE(Near(value, 10.0f, 1e-3f));
  EXPECT_TRUE(Near(velocity, 0.0f, 1e-2f));
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
  float velocity = 0.0f;
  float value = 0.0f;
  for (int frame = 0; frame < 200; ++frame) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 0.02f);
    // Maximum speed times step allows 0.04 per call; the extra one percent absorbs float rounding.
    EXPECT_LE(next - value, 2.0f * 0.02f * 1.01f);
    value = next;
  }
  // Four seconds at no more than 2 per second: far short of the target.
  EXPECT_GT(value, 6.0f);
  // 200 steps of 0.02 make the four seconds, so 8 is the ceiling. The lower bound of 6 shows that
  // the limit slows the motion without stalling it.
  EXPECT_LE(value, 8.0f);
}

TEST(Mathf, SmoothDampIgnoresANonPositiveStep) {
  float velocity = 3.0f;
  // A zero or negative step must return the current value and leave the velocity alone, which also
  // avoids dividing by a zero step.
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, 10.0f, -0.1f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleTurnsTheShortWay) {
  float velocity = 0.0f;
  // The short way from 350 to 10 is 20 degrees upward. Treating the angles as plain numbers would
  // send both value and velocity downward.
  const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
  EXPECT_GT(next, 350.0f);
  EXPECT_GT(velocity, 0.0f);
}

TEST(Mathf, PowersOfTwo) {
  struct Case {
    int value;
    bool isPower;
    int closest, next;
  };
  // Values below 1 give 1. Ties go up, so 3 gives 4 and 6 gives 8, while 5 is nearer to 4. The
  // next power above INT_MAX would be 2^31, which an int cannot hold, so the result stops at 2^30.
  const Case cases[] = {
      {-5, false, 1, 1},
      {0, false, 1, 1},
      {1, true, 1, 1},
      {2, true, 2, 2},
      {3, false, 4, 4},
      {5, false, 4, 8},
      {6, false, 8, 8},
      {7, false, 8, 8},
      {1000, false, 1024, 1024},
      {1025, false, 1024, 2048},
      {1 << 30, true, 1 << 30, 1 << 30},
      {INT_MAX, false, 1 << 30, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest);
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
  }
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
  // Each starts at the opposite end of the range, so samples pull them apart. The final checks
  // reject noise that stays close to one value, which would pass every test inside the loop.
  float lowest = 1.0f, highest = 0.0f;
  // Negative coordinates are included because truncating towards zero instead of taking the floor
  // would break the noise cells there.
  for (int i = -200; i < 200; ++i) {
    for (int j = -20; j < 20; ++j) {
      const float x = i * 0.137f, y = j * 0.291f;
      const float n = Mathf::PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
      // Gradient noise is continuous: a small step gives a small change.
      ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f);
      lowest = std::min(lowest, n);
      highest = std::max(highest, n);
    }
  }
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
}

// Gradient noise is zero at whole-number coordinates, since the offset from the lattice point is
// zero, and mapping it into 0 to 1 puts that at 0.5.
TEST(Mathf, PerlinNoiseIsHalfOnTheLattice) {
  for (int i = -3; i < 3; ++i) {
    for (int j = -3; j < 3; ++j) EXPECT_EQ(Mathf::PerlinNoise(float(i) * 7.0f, float(j) * 3.0f), 0.5f);
  }
}

TEST(Mathf, GammaCurveRoundTrips) {
  EXPECT_EQ(Mathf::GammaToLinearSpace(0.0f), 0.0f);
  EXPECT_TRUE(Near(Mathf::GammaToLinearSpace(1.0f), 1.0f, 1e-6f));
  // This follows the sRGB curve: ((0.5 + 0.055) / 1.055)^2.4 is about 0.21404. A plain power of
  // 2.2 would give about 0.2176 and fail.
  EXPECT_TRUE(Near(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f));
  EXPECT_TRUE(Near(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-5f));
  // The low steps matter because the curve has a straight part near zero, and both directions must
  // switch at matching points.
  for (float v = 0.0f; v <= 1.0f; v += 0.05f) {
    EXPECT_TRUE(Near(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f));
  }
}

}  // namespace
}  // namespace engine

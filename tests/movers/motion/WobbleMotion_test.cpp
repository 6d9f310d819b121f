/*
 * Drives WobbleMotion by hand, with no mover or frame loop: Begin takes the target, the start and
 * the limits, and Advance then moves it by one time step. The checks cover one step worked out by
 * hand, the full run to rest, and what happens at a limit. The step counts and rest positions
 * belong to a step of 0.02, so another step length would change them.
 */
#include <gtest/gtest.h>

#include "movers/motion/WobbleMotion.h"

namespace {

// Gives up after 10000 steps, so a spring that never settles fails on its step count instead of
// hanging the test.
int RunToRest(WobbleMotion& wobble, float dt = 0.02f) {
  int steps = 0;
  while (!wobble.Stationary() && steps < 10000) {
    wobble.Advance(dt);
    ++steps;
  }
  return steps;
}

TEST(WobbleMotionTest, StepsADampedSpringFromTheInitialVelocity) {
  WobbleMotion wobble;
  EXPECT_FLOAT_EQ(wobble.CalculateDamping(), 7.0f);  // 0.7 * sqrt(100)
  wobble.Begin(2.0f, 2.1f, -5.0f, 5.0f);
  EXPECT_FLOAT_EQ(wobble.velocity(), 3.0f);
  EXPECT_FALSE(wobble.Stationary());
  // v = 3 + 0.02 * ((2 - 2.1) * 100 - 7 * 3); x = 2.1 + 0.02 * v
  EXPECT_FLOAT_EQ(wobble.Advance(0.02f), 2.1476f);
  EXPECT_FLOAT_EQ(wobble.velocity(), 2.38f);
}

TEST(WobbleMotionTest, SettlesWithinEpsilonOfItsTarget) {
  struct Row {
    const char* name;
    float target, current, min, max;
    int steps;
    float rest;
  };
  const Row rows[] = {
      {"a poke near a whole unit", 2.0f, 2.1f, -5.0f, 5.0f, 37, 2.0189693f},
      {"a poke on the unit itself", 0.0f, 0.0f, -5.0f, 5.0f, 23, -0.049343377f},
      {"a poke at the end of the travel", 5.0f, 5.0f, -5.0f, 5.0f, 25, 4.9624243f},
      {"a start outside the limits", 5.0f, 7.2f, -5.0f, 5.0f, 25, 4.9769087f},
  };
  for (const Row& row : rows) {
    WobbleMotion wobble;
    wobble.Begin(row.target, row.current, row.min, row.max);
    EXPECT_EQ(RunToRest(wobble), row.steps) << row.name;
    EXPECT_FLOAT_EQ(wobble.currentDisplacement(), row.rest) << row.name;
    EXPECT_LT(Mathf::Abs(wobble.currentDisplacement() - row.target), wobble.epsilon) << row.name;
  }
}

TEST(WobbleMotionTest, LeavingTheLimitsClampsAndReversesTheVelocity) {
  WobbleMotion outside;
  outside.Begin(5.0f, 7.2f, -5.0f, 5.0f);
  EXPECT_FLOAT_EQ(outside.Advance(0.02f), 5.0f);  // first step: 7.2 - 0.0364 is still above 5
  EXPECT_FLOAT_EQ(outside.velocity(), 1.82f);     // -(3 + 0.02 * (-220 - 21))

  WobbleMotion atMax;
  atMax.Begin(5.0f, 5.0f, -5.0f, 5.0f);
  // The spring pull is 0 here and damping alone acts: 3 + 0.02 * (0 - 7 * 3) = 2.58, so x would be
  // 5.0516; the clamp holds it at 5 and the sign flips.
  EXPECT_FLOAT_EQ(atMax.Advance(0.02f), 5.0f);  // pushed past 5 by the initial velocity
  EXPECT_FLOAT_EQ(atMax.velocity(), -2.58f);
}

}  // namespace

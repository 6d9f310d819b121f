/*
 * Checks that a Gradient sorts its keys, evaluates colour and alpha from separate key lists, and
 * holds the end values outside them.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Gradient, BlendsBetweenKeysInAnyOrderAndHoldsPastTheEnds) {
  Gradient g;
  // Time 0.25 is halfway from red to green, while alpha, with its own keys, has fallen to 0.75.
  g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}, {Color::green, 0.5f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 1));
  EXPECT_TRUE(g.Evaluate(0.25f) == Color(0.5f, 0.5f, 0, 0.75f));
  EXPECT_TRUE(g.Evaluate(0.75f) == Color(0, 0.5f, 0.5f, 0.25f));
  EXPECT_TRUE(g.Evaluate(-3.0f) == Color(1, 0, 0, 1));
  EXPECT_TRUE(g.Evaluate(7.0f) == Color(0, 0, 1, 0));
}

TEST(Gradient, FixedModeTakesTheNextKeyAndEmptyKeysReadAsOpaqueWhite) {
  Gradient fixed;
  fixed.mode = GradientMode::Fixed;
  // Fixed mode does not blend: 0.1 takes the red key at 0.3, and 0.31 already takes blue. The
  // empty alpha list reads as 1.
  fixed.SetKeys({{Color::red, 0.3f}, {Color::blue, 1.0f}}, {});
  EXPECT_TRUE(fixed.Evaluate(0.1f) == Color(1, 0, 0, 1));
  EXPECT_TRUE(fixed.Evaluate(0.31f) == Color(0, 0, 1, 1));
  EXPECT_TRUE(Gradient().Evaluate(0.4f) == Color::white);
  EXPECT_TRUE(Gradient(Color(1, 1, 1, 0), Color::black).Evaluate(0.5f) == Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace

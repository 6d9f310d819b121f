#include <gtest/gtest.h>

#include "movers/motion/SnapMotion.h"

namespace {

using Notch = SnapMotion::NotchType;

// A translator's motion: range -5..5, whole-unit notches.
SnapMotion Translation(float pos, float vel, Notch type = Notch::Magnet, float max = 5.0f) {
  SnapMotion motion(false, -5.0f, max, 1.0f);
  motion.notchType = type;
  motion.pos = pos;
  motion.vel = vel;
  motion.StartSnap();
  return motion;
}

// An unlimited rotator's motion: notches every 90 degrees, wrapping.
SnapMotion Rotation(float pos, float vel) {
  SnapMotion motion(true, 0.0f, 360.0f, 90.0f);
  motion.pos = pos;
  motion.vel = vel;
  motion.StartSnap();
  return motion;
}

// Fixed steps until the motion rests (bounded, so a motion that never settles fails instead of hanging).
struct Settled {
  int steps = 0;
  float lowest = 0.0f;
};
Settled RunToRest(SnapMotion& motion) {
  Settled out{0, motion.pos};
  while (!motion.stationary() && out.steps < 10000) {
    motion.FixedStep();
    ++out.steps;
    out.lowest = Mathf::Min(out.lowest, motion.pos);
  }
  return out;
}

TEST(SnapMotionTest, TuningIsChosenOnceFromTheSeparationAtConstruction) {
  struct Row {
    float separation;
    float drag, spring, notchMax, snapMax, elasticity;
  };
  const Row rows[] = {
      {1.0f, 5.0f, 20.0f, 1.0f, 0.1f, 0.15f},
      {89.9f, 5.0f, 20.0f, 1.0f, 0.1f, 0.15f},
      {90.0f, 1.0f, 360.0f, 360.0f, 35.0f, 0.3f},
      {180.0f, 1.0f, 360.0f, 360.0f, 35.0f, 0.3f},
  };
  for (const Row& row : rows) {
    SnapMotion motion(false, 0.0f, 1.0f, row.separation);
    EXPECT_FLOAT_EQ(motion.dragLinear(), row.drag) << row.separation;
    EXPECT_FLOAT_EQ(motion.notchSpringConstLinear(), row.spring) << row.separation;
    EXPECT_FLOAT_EQ(motion.notchMaxSpeed(), row.notchMax) << row.separation;
    EXPECT_FLOAT_EQ(motion.snapMaxSpeed(), row.snapMax) << row.separation;
    EXPECT_FLOAT_EQ(motion.edgeElasticity, row.elasticity) << row.separation;
    EXPECT_TRUE(motion.stationary());
  }
  // A later separation changes the notches, not the feel.
  SnapMotion translation(false, 0.0f, 0.0f, 1.0f);
  translation.notchSeparation = 90.0f;
  translation.StartSnap();
  EXPECT_FLOAT_EQ(translation.dragLinear(), 5.0f);
}

TEST(SnapMotionTest, AdvanceTakesWholeFixedStepsAndCarriesTheRemainder) {
  ASSERT_FLOAT_EQ(SnapMotion::FIXED_STEP, 0.008333334f);
  struct Row {
    const char* name;
    std::vector<float> frames;
    std::vector<int> steps;  // per frame
  };
  const Row rows[] = {
      {"60 fps: about two a frame", std::vector<float>(6, 1.0f / 60.0f), {1, 3, 2, 2, 2, 2}},
      {"exactly one step is not above it", {SnapMotion::FIXED_STEP, SnapMotion::FIXED_STEP}, {0, 1}},
      {"a long frame takes several", {0.05f}, {6}},
      {"short frames accumulate", {0.004f, 0.004f, 0.004f}, {0, 0, 1}},
      {"frozen time takes none", {0.0f, 0.0f}, {0, 0}},
  };
  for (const Row& row : rows) {
    SnapMotion advanced = Translation(1.4f, 0.0f);
    SnapMotion stepped = advanced;
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
      advanced.Advance(row.frames[i]);
      for (int s = 0; s < row.steps[i]; ++s) stepped.FixedStep();
      EXPECT_FLOAT_EQ(advanced.pos, stepped.pos) << row.name << " frame " << i;
      EXPECT_FLOAT_EQ(advanced.vel, stepped.vel) << row.name << " frame " << i;
    }
  }
}

TEST(SnapMotionTest, OneFixedStepOfARestingReleaseNearANotch) {
  // Released at rest at 1.4: notch 1 captures at once; the spring pulls down at 20 units/s^2 with drag 5/s.
  SnapMotion motion = Translation(1.4f, 0.0f);
  EXPECT_TRUE(motion.isCaptured());
  EXPECT_EQ(motion.captureNotchIdx(), 1);
  EXPECT_FLOAT_EQ(motion.bounceDir(), -1.0f);
  EXPECT_FALSE(motion.stationary());
  motion.FixedStep();
  EXPECT_FLOAT_EQ(motion.vel, -0.15972222f);  // (-20/120) * (1 - 5/120)
  EXPECT_FLOAT_EQ(motion.pos, 1.3993344f);    // 1.4 + (0 - 0.15972222) / 2 / 120
}

TEST(SnapMotionTest, EachNotchTypeCapturesItsOwnNotch) {
  struct Row {
    const char* name;
    Notch type;
    float pos, vel;
    float rest;
    int steps;
    float lowest;  // below the rest notch only when the type lets the body overshoot
  };
  const Row rows[] = {
      {"magnet overshoots and is pulled back", Notch::Magnet, 1.4f, 0.0f, 1.0f, 43, 0.97897786f},
      {"ratchet stops on the first crossing", Notch::Ratchet, 1.4f, 0.0f, 1.0f, 30, 1.0f},
      {"bounce rebounds off the notch", Notch::Bounce, 1.4f, 0.0f, 1.0f, 35, 1.0f},
      {"magnet takes the nearest notch", Notch::Magnet, 1.6f, 0.0f, 2.0f, 43, 1.6006656f},
      {"ratchet takes the notch below", Notch::Ratchet, 1.6f, 0.0f, 1.0f, 40, 1.0f},
      {"ratchet takes the next one within 0.1 of it", Notch::Ratchet, 1.95f, 0.0f, 2.0f, 10, 1.9506656f},
      {"a magnet flick falls back to its notch", Notch::Magnet, 1.0f, 3.0f, 1.0f, 75, 0.98361778f},
      {"a ratchet flick falls back to the notch below", Notch::Ratchet, 1.0f, 3.0f, 1.0f, 64, 1.0f},
      {"a bounce flick keeps the notch ahead", Notch::Bounce, 1.0f, 3.0f, 2.0f, 72, 1.0f},
  };
  for (const Row& row : rows) {
    SnapMotion motion = Translation(row.pos, row.vel, row.type);
    const Settled settled = RunToRest(motion);
    EXPECT_TRUE(motion.stationary()) << row.name;
    EXPECT_EQ(motion.pos, row.rest) << row.name;
    EXPECT_EQ(motion.vel, 0.0f) << row.name;
    EXPECT_EQ(settled.steps, row.steps) << row.name;
    EXPECT_FLOAT_EQ(Mathf::Min(settled.lowest, row.pos), Mathf::Min(row.lowest, row.pos)) << row.name;
    EXPECT_FLOAT_EQ(motion.GetTargetPosition(), row.rest) << row.name;
  }
}

TEST(SnapMotionTest, AReleaseAtRestExactlyOnANotchIsSettledAtOnce) {
  struct Row {
    const char* name;
    SnapMotion motion;
    bool stationary;
  };
  const Row rows[] = {
      {"translation on notch 2", Translation(2.0f, 0.0f), true},
      {"rotation on its start angle", Rotation(0.0f, 0.0f), true},
      {"rotation a full turn on", Rotation(450.0f, 0.0f), true},
      {"a hair off the notch still snaps", Translation(2.0001f, 0.0f), false},
      {"moving through the notch still snaps", Translation(2.0f, 0.05f), false},
  };
  for (const Row& row : rows) {
    SnapMotion motion = row.motion;
    EXPECT_EQ(motion.stationary(), row.stationary) << row.name;
    const float start = motion.pos;
    motion.Advance(0.1f);
    if (row.stationary) {
      EXPECT_EQ(motion.pos, start) << row.name;
    }
  }
}

TEST(SnapMotionTest, FastReleasesCoastOnDragBeforeANotchCaptures) {
  // Rotation: 400 deg/s decays by 1/120 per step; below 360 after 13 steps, captured in the 14th.
  SnapMotion rotation = Rotation(0.0f, 400.0f);
  EXPECT_FALSE(rotation.isCaptured());
  for (int i = 0; i < 13; ++i) rotation.FixedStep();
  EXPECT_FALSE(rotation.isCaptured());
  EXPECT_FLOAT_EQ(rotation.vel, 358.76849f);
  rotation.FixedStep();
  EXPECT_TRUE(rotation.isCaptured());
  EXPECT_EQ(rotation.captureNotchIdx(), 0);  // 44 degrees: nearest is 0

  // Translation: 3 units/s decays by 5/120 per step; below 1 after 26 steps, captured in the 27th.
  SnapMotion translation = Translation(0.0f, 3.0f);
  EXPECT_FALSE(translation.isCaptured());
  for (int i = 0; i < 26; ++i) translation.FixedStep();
  EXPECT_FALSE(translation.isCaptured());
  EXPECT_FLOAT_EQ(translation.vel, 0.99209327f);
  translation.FixedStep();
  EXPECT_TRUE(translation.isCaptured());
}

TEST(SnapMotionTest, EdgesBounceTheBodyBackInsideTheRange) {
  // Past a maximum that is a notch: back on it, speed reversed and scaled by 0.15, that notch captured.
  SnapMotion onNotch = Translation(4.95f, 10.0f);
  onNotch.FixedStep();
  EXPECT_EQ(onNotch.pos, 5.0f);
  EXPECT_FLOAT_EQ(onNotch.vel, -1.4375f);  // -(10 - 10 * 5/120) * 0.15
  EXPECT_TRUE(onNotch.isCaptured());
  EXPECT_EQ(onNotch.captureNotchIdx(), 5);
  EXPECT_EQ(RunToRest(onNotch).steps, 20);
  EXPECT_EQ(onNotch.pos, 5.0f);

  // A maximum between notches bounces the same way but settles on the last notch inside.
  SnapMotion offNotch = Translation(4.45f, 10.0f, Notch::Magnet, 4.5f);
  offNotch.FixedStep();
  EXPECT_EQ(offNotch.pos, 4.5f);
  EXPECT_FLOAT_EQ(offNotch.vel, -1.4375f);
  EXPECT_FALSE(offNotch.isCaptured());
  EXPECT_EQ(RunToRest(offNotch).steps, 49);
  EXPECT_EQ(offNotch.pos, 4.0f);

  // Drawn to notch 5 from 4.8, the body reaches it at 2.1 units/s: the notch slows it to 0.32, the edge
  // then reverses it below 0.1 and, the maximum being a notch, it stops there. Without the edge it runs on.
  SnapMotion edge = Translation(4.8f, 0.0f);
  SnapMotion open = Translation(4.8f, 0.0f, Notch::Magnet, 6.0f);
  for (int i = 0; i < 19; ++i) edge.FixedStep(), open.FixedStep();
  EXPECT_FLOAT_EQ(edge.pos, 4.9906602f);
  EXPECT_FLOAT_EQ(edge.vel, 2.1257105f);
  edge.FixedStep();
  open.FixedStep();
  EXPECT_TRUE(edge.stationary());
  EXPECT_EQ(edge.pos, 5.0f);
  EXPECT_FALSE(open.stationary());
  EXPECT_GT(open.pos, 5.0f);
}

TEST(SnapMotionTest, WrappingRotationIsNeitherClampedNorBroughtBackIntoTheCircle) {
  SnapMotion motion = Rotation(440.0f, 0.0f);
  EXPECT_EQ(motion.captureNotchIdx(), 5);
  EXPECT_EQ(RunToRest(motion).steps, 30);
  EXPECT_EQ(motion.pos, 450.0f);
  SnapMotion behind = Rotation(-100.0f, 0.0f);
  RunToRest(behind);
  EXPECT_EQ(behind.pos, -90.0f);
}

TEST(SnapMotionTest, NotchQueries) {
  SnapMotion motion(false, -2.0f, 3.0f, 1.0f);
  motion.origin = 0.5f;
  motion.StartSnap();  // notches at 0.5 + i for i in -2..2
  ASSERT_EQ(motion.minNotchIdx(), -2);
  ASSERT_EQ(motion.maxNotchIdx(), 2);
  struct Row {
    float position;
    int nearest, below, above, lowerMagnet, lowerRatchet;
  };
  const Row rows[] = {
      {0.5f, 0, 0, 0, 0, 0},       {1.0f, 0, 0, 1, 0, 0},   // p = 0.5: the even neighbour
      {2.0f, 2, 1, 2, 1, 1},       {1.45f, 1, 0, 1, 0, 1},  // p = 1.5 -> 2; p = 0.95 -> ratchet 1
      {1.35f, 1, 0, 1, 0, 0},      {9.0f, 2, 2, 2, 2, 2},   // p = 0.85; far above: clamped
      {-9.0f, -2, -2, -2, -2, -2}, {-0.55f, -1, -2, -1, -2, -1},
  };
  for (const Row& row : rows) {
    motion.notchType = Notch::Magnet;
    EXPECT_EQ(motion.GetNearestNotch(row.position), row.nearest) << row.position;
    EXPECT_EQ(motion.GetNotchBelow(row.position), row.below) << row.position;
    EXPECT_EQ(motion.GetNotchAbove(row.position), row.above) << row.position;
    EXPECT_EQ(motion.GetLowerNotch(row.position), row.lowerMagnet) << row.position;
    motion.notchType = Notch::Ratchet;
    EXPECT_EQ(motion.GetLowerNotch(row.position), row.lowerRatchet) << row.position;
  }
  EXPECT_FLOAT_EQ(motion.GetPosParam(2.0f), 1.5f);
  EXPECT_FLOAT_EQ(motion.NotchIdxToPos(-2), -1.5f);
  EXPECT_FLOAT_EQ(motion.GetNotchProximityParam(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(motion.GetNotchProximityParam(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(motion.GetNotchProximityParam(1.0f), 0.0f);
}

TEST(SnapMotionTest, SelectNotchPrefersTheCaptureThenTheNearestThenTheWayItMoves) {
  SnapMotion motion(false, -5.0f, 5.0f, 1.0f);
  motion.pos = 1.4f;
  motion.vel = 5.0f;
  motion.StartSnap();  // too fast to capture
  ASSERT_FALSE(motion.isCaptured());
  EXPECT_EQ(motion.SelectNotch(1.4f, 0.05f), 1);  // slower than 0.1: nearest
  EXPECT_EQ(motion.SelectNotch(1.4f, 0.5f), 2);   // moving up: above
  EXPECT_EQ(motion.SelectNotch(1.4f, -0.5f), 1);  // moving down: below
  EXPECT_EQ(motion.SelectNotch(1.6f, -0.5f), 1);
  motion.CaptureWith(-3, 1.0f);
  EXPECT_EQ(motion.SelectNotch(1.4f, 0.5f), -3);
  EXPECT_FLOAT_EQ(motion.GetTargetPosition(), -3.0f);
}

}  // namespace

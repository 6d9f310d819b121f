/*
 * Runs movers frame by frame in a test world and checks the state that a release, wobble, lock,
 * load or change of parent leaves behind. The usual path is to place the piece through its
 * translator and rotator, call EndInteraction, which sets both parts snapping, and step frames
 * until IsMoving() is false. Both parts report through motionInfo, which holds the displacement,
 * the angle and the origin they are measured from. A mover starts in its first frame, so whatever
 * belongs to its starting state is set before that. The two MoverLimits tests at the end need no
 * world.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/EngineTypes.h"
#include "movers/support/MoverFixture.h"
#include "support/Near.h"

namespace {

using engine::test::ExpectNear;

class MoverTest : public MoverFixture {
 protected:
  // The gear loop test calls this again after world.Renew(), once per row, so it has to work on a
  // fresh world more than once in a test.
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
  }
  // Frames until both parts rest (bounded).
  int FramesToRest(Mover* mover, int limit = 600) {
    int frames = 0;
    while (mover->IsMoving() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(MoverTest, ThePiecesPoseFollowsItsOriginDisplacementAndAngle) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  Mover* mover = MakeMover(
      "Crate", {1, 2, 3},
      [](Mover& m) {
        m.limits.translateAxis = {0, 0, 1};
        m.limits.rotationAxis = {0, 1, 0};
      },
      parent);
  // Turned before the first frame, so this quarter turn is part of the starting pose and counts as
  // angle 0. The 90 set further down comes on top of it, which gives 180.
  mover->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Frame();
  ASSERT_TRUE(mover->motionInfo.InitLocalPos() == Vector3(1, 2, 3));

  mover->translator.SetDisplacement(2.0f);
  // The axis turns with the piece: local +z under a quarter turn about up is +x.
  ExpectNear(mover->transform()->localPosition(), {3, 2, 3});
  EXPECT_FLOAT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);

  mover->rotator.SetRotationToAngle(90.0f);
  EXPECT_TRUE(mover->transform()->localRotation() == Quaternion::Euler(0, 180, 0));
  EXPECT_FLOAT_EQ(mover->motionInfo.CurrentAngle, 90.0f);

  // Nothing is clamped: a displacement beyond the limits places the piece there.
  mover->translator.SetDisplacement(-9.0f);
  EXPECT_FLOAT_EQ(mover->motionInfo.CurrentDisplacement, -9.0f);
}

// The displacement keeps its value when something else writes the transform, and the origin takes
// up the difference. The next SetDisplacement therefore continues from the new pose instead of
// jumping back to the old line.
TEST_F(MoverTest, WhateverElseMovesThePieceMovesItsOrigin) {
  Mover* mover = MakeMover("Crate");
  Frame();
  mover->translator.SetDisplacement(2.0f);
  Frame();
  // An animation or prop shifts and turns the piece between frames.
  mover->transform()->SetLocalPosition(mover->transform()->localPosition() + Vector3(0, 1, 0));
  mover->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Frame();
  EXPECT_FLOAT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
  // The origin is where displacement 0 now lies: 2 units back along the turned axis.
  ExpectNear(mover->motionInfo.InitLocalPos(), Vector3(2, 1, 0) - Vector3(0, 2, 0));
  mover->translator.SetDisplacement(0.0f);
  ExpectNear(mover->transform()->localPosition(), {2, -1, 0});
}

TEST_F(MoverTest, AReleaseSnapsBothPartsAndTheMoverRestsWhenBothDo) {
  Mover* mover = MakeMover("Crate");
  Frame();
  mover->StartInteraction();
  EXPECT_FLOAT_EQ(mover->lastInputTime(), Time::time());
  EXPECT_EQ(mover->translator.CurrentState(), MoverTranslator::State::Controlled);
  EXPECT_EQ(mover->rotator.CurrentState(), MoverRotator::State::Controlled);
  EXPECT_TRUE(mover->IsControlled());
  mover->translator.SetDisplacement(1.4f);
  Frames(3);  // at rest while held: no momentum
  mover->EndInteraction();
  EXPECT_EQ(mover->translator.CurrentState(), MoverTranslator::State::Snapping);
  EXPECT_EQ(mover->rotator.CurrentState(), MoverRotator::State::Snapping);
  EXPECT_FALSE(mover->IsControlled());
  EXPECT_TRUE(mover->IsMoving());
  const int frames = FramesToRest(mover);
  // The lower bound shows that the snap from 1.4 to 1 takes time rather than jumping; the upper
  // one shows that FramesToRest did not run into its limit.
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 600);
  // Compared exactly on purpose: a snap has to end on the notch itself, not just close to it, or
  // the leftover would add up over many releases.
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 1.0f);
  EXPECT_EQ(mover->motionInfo.CurrentAngle, 0.0f);
  ExpectNear(mover->transform()->localPosition(), {1, 0, 0}, 1e-6f);
}

TEST_F(MoverTest, ReleasingASliderLeavesItOnItsAxisHoweverOftenItIsMoved) {
  // The rotator of a sliding mover snaps too, at its untouched angle: it must not tilt the piece, or the
  // origin derived from the tilted pose would carry the piece off its axis a little more every release.
  Mover* mover = MakeMover("Lift", {-1, 3, 0}, [](Mover& m) {
    m.limits.translateAxis = {0, 1, 0};
    m.limits.minDisplacement = -3.0f;
    m.limits.maxDisplacement = 0.0f;
  });
  Frame();
  for (int round = 0; round < 20; ++round) {
    mover->StartInteraction();
    for (int i = 1; i <= 6; ++i) {
      // Even rounds go down from -0.5 to -3, odd rounds come back up from -2.5 to 0. Both end on a
      // whole unit, so the snap has no distance to cover and any drift comes from the release
      // itself.
      mover->translator.SetDisplacement(round % 2 == 0 ? -0.5f * i : -3.0f + 0.5f * i);
      Frame();
    }
    Frames(15);  // held still: no momentum
    mover->EndInteraction();
    Frame();
    EXPECT_EQ(mover->rotator.CurrentState(), MoverRotator::State::Rest) << round;
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 0.0f) << round;
    FramesToRest(mover);
  }
  // The last round is 19, an odd one, so the slider ends at displacement 0 and must be back at its
  // starting point (-1, 3, 0).
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 0.0f);
  EXPECT_EQ(mover->transform()->localRotation().x, 0.0f);
  const Vector3 at = mover->transform()->localPosition();
  EXPECT_NEAR(at.x, -1.0f, 1e-6f);
  EXPECT_NEAR(at.y, 3.0f, 1e-5f);
  EXPECT_NEAR(at.z, 0.0f, 1e-6f);
}

TEST_F(MoverTest, AReleasedRotatorSnapsOnItsCircleOrWithinItsLimits) {
  struct Row {
    const char* name;
    bool limit;
    float minAngle, maxAngle;
    float heldAt;
    float rest;
  };
  // The angle is not folded into one turn: 430 is nearest to 450 and rests there, not at 90. The
  // first two rows also carry a range of 0 to 90, which has no effect while limitRotation is
  // false.
  const Row rows[] = {
      {"unlimited, nearest quarter", false, 0, 90, 50.0f, 90.0f},
      {"unlimited beyond a turn stays beyond", false, 0, 90, 430.0f, 450.0f},
      {"limited, past its maximum", true, 0, 90, 170.0f, 90.0f},
      {"limited, below its minimum", true, 0, 180, -60.0f, 0.0f},
  };
  for (const Row& row : rows) {
    Mover* mover = MakeMover(row.name, Vector3::zero, [&](Mover& m) {
      m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.limitRotation = row.limit;
      m.limits.minAngle = row.minAngle;
      m.limits.maxAngle = row.maxAngle;
    });
    Frame();
    mover->StartInteraction();
    mover->rotator.SetRotationToAngle(row.heldAt);
    Frames(3);
    mover->EndInteraction();
    FramesToRest(mover);
    EXPECT_FALSE(mover->IsMoving()) << row.name;
    EXPECT_EQ(mover->motionInfo.CurrentAngle, row.rest) << row.name;
  }
}

TEST_F(MoverTest, WobbleTargetsTheNearestWholeUnitWithinTheLimits) {
  struct Row {
    float at, target;
  };
  // Halves go to the even neighbor, so 2.5 gives 2 while 3.5 gives 4. The limits come into play as
  // well: 7.2 lies nearest to 7, but the target is held at the maximum of 5.
  const Row rows[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {7.2f, 5.0f}, {-7.2f, -5.0f}, {0.4f, 0.0f}, {-0.6f, -1.0f}};
  Mover* mover = MakeMover("Crate");
  Frame();
  for (const Row& row : rows) {
    mover->translator.SetDisplacement(row.at);
    mover->translator.Wobble();
    EXPECT_EQ(mover->translator.CurrentState(), MoverTranslator::State::Wobbling) << row.at;
    EXPECT_EQ(mover->translator.wobbleMotion.targetDisplacement, row.target) << row.at;
  }
  mover->translator.SetDisplacement(2.1f);
  mover->translator.Wobble();
  FramesToRest(mover);
  // WobbleMotion by itself stops anywhere within epsilon of its target, as its own test shows with
  // 2.0189693 for this same start. The mover has to finish on the target exactly.
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
}

TEST_F(MoverTest, LocksComeFromTheFlagACharacterOrAGearedMover) {
  Mover* mover = MakeMover("Crate", Vector3::zero, [](Mover& m) { m.startLocked = true; });
  EXPECT_FALSE(mover->Locked());  // locked when it starts
  Frame();
  EXPECT_TRUE(mover->Locked());
  mover->Unlock();
  EXPECT_FALSE(mover->Locked());
  mover->StartInteraction();
  mover->EndInteraction();
  ASSERT_TRUE(mover->IsMoving());
  // Unlike Lock(), this also ends the snap, and does so within the call: no frame runs before the
  // two checks.
  mover->ForceRestAndLock();
  EXPECT_TRUE(mover->Locked());
  EXPECT_FALSE(mover->IsMoving());

  // Locking does not stop a snap in progress.
  mover->Unlock();
  mover->translator.SetDisplacement(0.4f);
  mover->EndInteraction();
  mover->Lock();
  FramesToRest(mover);
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 0.0f);
}

TEST_F(MoverTest, AGearedOutputsLockLocksItsInputDownTheWholeChain) {
  // 0 drives 1, 1 drives 2.
  std::vector<Mover*> m = GearedMovers(3, {{0, 1}, {1, 2}});
  Frame();
  // Only the direct output is listed: mover 2 is reached by asking mover 1, not from here.
  EXPECT_EQ(m[0]->gears().size(), 1u);
  EXPECT_FALSE(m[0]->Locked());
  m[2]->Lock();
  EXPECT_TRUE(m[1]->IsAnyGearedMoverLocked());
  EXPECT_TRUE(m[0]->IsAnyGearedMoverLocked());
  EXPECT_TRUE(m[0]->Locked());
  // The question looks at outputs alone. Mover 2 is locked itself but drives nothing, so no geared
  // mover of its own is locked.
  EXPECT_FALSE(m[2]->IsAnyGearedMoverLocked());
  m[1]->limits.lockIfGearIsLocked = false;
  EXPECT_FALSE(m[1]->Locked());
  EXPECT_FALSE(m[0]->Locked());  // the question goes through each mover's own rule
}

TEST_F(MoverTest, AGearLoopIsReportedOnceAndCountsAsUnlocked) {
  struct Row {
    const char* name;
    int count;
    std::vector<std::pair<int, int>> gears;
    int lockedMover;  // -1: none
    bool firstLocked;
    std::size_t errors;
  };
  // In the diamond, mover 3 is reached twice from mover 0, through 1 and through 2, but never from
  // itself, so it must not pass for a loop. In the fourth row the walk 0, 1, 2 meets the lock
  // before it gets back to 0, hence the answer is true and no error is logged.
  const Row rows[] = {
      {"two movers driving each other", 2, {{0, 1}, {1, 0}}, -1, false, 1},
      {"a mover driving itself", 1, {{0, 0}}, -1, false, 1},
      {"a loop of three", 3, {{0, 1}, {1, 2}, {2, 0}}, -1, false, 1},
      {"a lock inside the loop is found before the loop closes", 3, {{0, 1}, {1, 2}, {2, 0}}, 2, true, 0},
      {"a diamond is no loop", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, -1, false, 0},
      {"a lock below a diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 3, true, 0},
  };
  for (const Row& row : rows) {
    // Each row gets a new world, so movers and gears from the row before cannot take part.
    world.Renew();
    SetUp();
    std::vector<Mover*> m = GearedMovers(row.count, row.gears);
    Frame();
    if (row.lockedMover >= 0) m[static_cast<std::size_t>(row.lockedMover)]->Lock();
    // Opened after the setup frame, so the count covers just the five questions below. Five
    // questions with one error show that a loop is not reported again each time it is met.
    LogCapture capture;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m[0]->Locked(), row.firstLocked) << row.name;
    EXPECT_EQ(capture.Count(LogLevel::Error, "Movers"), row.errors) << row.name << capture.Dump();
  }
}

TEST_F(MoverTest, SetLimitsChangesTheRangeOfTheMotionTypeOnly) {
  Mover* slider = MakeMover("Slider");
  slider->SetLimits(-1.0f, 2.0f);
  EXPECT_EQ(slider->limits.minDisplacement, -1.0f);
  EXPECT_EQ(slider->limits.maxDisplacement, 2.0f);
  EXPECT_EQ(slider->limits.maxAngle, 90.0f);

  Mover* turner =
      MakeMover("Turner", Vector3::zero, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
  Frame();
  turner->SetLimits(0.0f, 45.0f);
  EXPECT_EQ(turner->limits.maxAngle, 45.0f);
  EXPECT_EQ(turner->limits.maxDisplacement, 5.0f);
  EXPECT_FALSE(turner->limits.limitRotation);
  // Still unlimited: it keeps snapping on the full circle.
  turner->StartInteraction();
  // 170 is far beyond the new maximum of 45 and still rests at 180, because maxAngle does not bind
  // while limitRotation is false.
  turner->rotator.SetRotationToAngle(170.0f);
  turner->EndInteraction();
  FramesToRest(turner);
  EXPECT_EQ(turner->motionInfo.CurrentAngle, 180.0f);
}

TEST_F(MoverTest, WaitUntilRestedEndsAtOnceAtRestElseWhenBothPartsRest) {
  Mover* mover = MakeMover("Crate");
  Frame();
  struct Host : Component {};
  // The routines run on an object of their own, so destroying the mover later does not take their
  // host away with it.
  auto* host = Make("Runner")->AddComponent<Host>();
  const RoutineHandle atRest = host->StartRoutine(mover->WaitUntilRested());
  EXPECT_FALSE(atRest.IsValid());  // finished inside the start call

  mover->translator.SetDisplacement(0.3f);
  mover->EndInteraction();
  const RoutineHandle waiting = host->StartRoutine(mover->WaitUntilRested());
  ASSERT_TRUE(waiting.IsValid());
  while (mover->IsMoving()) {
    EXPECT_TRUE(runtime().IsRoutineRunning(waiting));
    Frame();
  }
  // The loop ends as soon as the mover rests; this further frame lets the waiting routine notice
  // that and finish.
  Frame();
  EXPECT_FALSE(runtime().IsRoutineRunning(waiting));

  // A mover destroyed while a routine waits on it ends the wait.
  mover->EndInteraction();
  // The release just above sets the mover snapping again. Without it the wait would finish inside
  // the start call, as atRest did, and destroying the mover would prove nothing.
  const RoutineHandle orphan = host->StartRoutine(mover->WaitUntilRested());
  Destroy(mover->gameObject());
  Frames(2);
  EXPECT_FALSE(runtime().IsRoutineRunning(orphan));
}

TEST_F(MoverTest, ReparentKeepsTheWorldPoseAndMeasuresTheOriginAgain) {
  Mover* mover = MakeMover("Crate", {1, 0, 0});
  Frame();
  mover->translator.SetDisplacement(2.0f);  // world (3, 0, 0)
  GameObject* parent = Make("Platform");
  parent->transform()->SetPosition({0, 5, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  mover->Reparent(parent->transform());
  ExpectNear(mover->transform()->position(), {3, 0, 0});
  EXPECT_FLOAT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
  // The piece keeps its world rotation too, so its axis still runs along world x, and 2 back from
  // (3, 0, 0) is (1, 0, 0). An origin left at its old local value (1, 0, 0) would now lie at world
  // (0, 6, 0) under the turned parent.
  mover->translator.SetDisplacement(0.0f);
  ExpectNear(mover->transform()->position(), {1, 0, 0});
}

TEST_F(MoverTest, RegistersOnceWithTheFinalUpdatePassWhenItStarts) {
  auto* service = FinalUpdateService::Instance();
  Mover* first = MakeMover("First");
  Mover* second = MakeMover("Second");
  // This puts second ahead of first in the list. When second starts during the frame it must not
  // be added again, so the size stays at 2.
  service->RegisterMover(second);  // registered by hand before it started
  Frame();
  ASSERT_EQ(service->registeredMovers().size(), 2u);
  EXPECT_EQ(service->registeredMovers()[0].get(), second);
  EXPECT_EQ(service->registeredMovers()[1].get(), first);
}

TEST_F(MoverTest, WithoutAFinalUpdatePassTheMoverSaysSoAndStillMoves) {
  // The new world has no FinalUpdateService, and SetUp is not run again here, unlike in the gear
  // loop test.
  world.Renew();
  Mover* mover = MakeMover("Crate");
  LogCapture capture;
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error, "No FinalUpdateService"), 1u);
  mover->translator.SetDisplacement(0.4f);
  mover->EndInteraction();
  for (int i = 0; i < 600 && mover->IsMoving(); ++i) Frame();
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 0.0f);
}

TEST_F(MoverTest, ABadNotchSpacingIsReportedAndWholeUnitsUsed) {
  Mover* mover = MakeMover("Crate", Vector3::zero, [](Mover& m) {
    m.limits.notchSeparation = 0.0f;
    m.limits.snapStep = -90.0f;
  });
  Frame();
  mover->translator.SetDisplacement(1.3f);
  mover->rotator.SetRotationToAngle(100.0f);
  // The spacings are checked at release, not when the mover starts, so the capture can open this
  // late. Two bad values give two errors.
  LogCapture capture;
  mover->EndInteraction();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Movers"), 2u);
  FramesToRest(mover);
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 1.0f);
  // The angle comes to rest on a quarter turn, not on a whole degree, which would have left it at
  // 100.
  EXPECT_EQ(mover->motionInfo.CurrentAngle, 90.0f);
}

TEST_F(MoverTest, TheSaveRecordRoundTripsWithoutPlacingThePiece) {
  Mover* mover = MakeMover("Crate");
  mover->SetId("mover-7");
  Frame();
  mover->translator.SetDisplacement(2.0f);
  mover->rotator.SetRotationToAngle(90.0f);
  mover->UpdateSaveData();
  // The id and path were taken when the mover woke.
  EXPECT_EQ(mover->SaveToJson(), R"({"id":"","objectPath":"Crate","currentAngle":90,"currentDisplacement":2})");

  // Loading fills the record and motionInfo but leaves the transform alone, so the numbers and the
  // pose disagree until OnLoad is called.
  const Vector3 before = mover->transform()->localPosition();
  EXPECT_TRUE(mover->LoadFromJson(R"({"id":"m","objectPath":"Crate","currentAngle":180,"currentDisplacement":-3})"));
  EXPECT_EQ(mover->saveData().id, "m");
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, -3.0f);
  EXPECT_EQ(mover->motionInfo.CurrentAngle, 180.0f);
  EXPECT_TRUE(mover->transform()->localPosition() == before);

  LogCapture capture;
  // Text that cannot be parsed returns false, logs an error and leaves the record from the
  // previous load in place.
  EXPECT_FALSE(mover->LoadFromJson("{not json"));
  EXPECT_GE(capture.Count(LogLevel::Error), 1u);
  EXPECT_EQ(mover->saveData().id, "m");

  // OnLoad places the piece at the record and lets it snap from there.
  mover->OnLoad();
  ExpectNear(mover->transform()->localPosition(), {-3, 0, 0});
  EXPECT_TRUE(mover->IsMoving());
  // -3 is already a whole unit within the limits, so the snap that OnLoad starts ends where the
  // piece was placed.
  FramesToRest(mover);
  EXPECT_EQ(mover->motionInfo.CurrentDisplacement, -3.0f);
}

TEST_F(MoverTest, TravelLimitsInTheWorld) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  Mover* mover = MakeMover(
      "Crate", {1, 0, 0},
      [](Mover& m) {
        m.limits.minDisplacement = -1.0f;
        m.limits.maxDisplacement = 3.0f;
      },
      parent);
  Frame();
  mover->translator.SetDisplacement(1.0f);  // local x 2: world (0, 2, 0)
  // The ends are measured from the origin, not from where the piece is now: local x 1 + 3 = 4,
  // which the parent's quarter turn maps to world y 4. Counting from the current local x 2 would
  // give 5.
  ExpectNear(mover->translator.GetMaxLimitWS(), {0, 4, 0});
  ExpectNear(mover->translator.GetMinLimitWS(), {0, 0, 0});
}

TEST(MoverLimitsTest, EveryTranslateAxisHasADragPlane) {
  struct Row {
    const char* name;
    Vector3 axis;
    Vector3 normal;
  };
  const float s = 0.70710678f;
  // The normals follow from taking forward, removing its part along the axis and scaling the rest
  // to length one. For (1, 0, 1) that is (0, 0, 1) - 0.5 * (1, 0, 1) = (-0.5, 0, 0.5), scaled to
  // (-s, 0, s). An axis along forward leaves nothing over, so a fixed normal is used: up for
  // exactly (0, 0, 1), right for the other two.
  const Row rows[] = {
      {"right", {1, 0, 0}, {0, 0, 1}},
      {"up", {0, 1, 0}, {0, 0, 1}},
      {"forward", {0, 0, 1}, {0, 1, 0}},
      {"left: forward is already square to it", {-1, 0, 0}, {0, 0, 1}},
      {"diagonal in the screen plane", {1, 1, 0}, {0, 0, 1}},
      {"diagonal toward the view", {1, 0, 1}, {-s, 0, s}},
      {"a longer forward: right instead", {0, 0, 2}, {1, 0, 0}},
      {"backward: right instead", {0, 0, -1}, {1, 0, 0}},
      {"no axis: forward", {0, 0, 0}, {0, 0, 1}},
  };
  for (const Row& row : rows) {
    MoverLimits limits;
    limits.translateAxis = row.axis;
    const Vector3 normal = limits.GetTranslationPlaneNormalLS();
    EXPECT_TRUE(normal == row.normal) << row.name << ": " << normal;
    EXPECT_NEAR(Vector3::Dot(normal, row.axis.normalized()), 0.0f, 1e-6f) << row.name;
  }
}

TEST(MoverLimitsTest, RangesAndThePlaneFirstAxis) {
  MoverLimits limits;
  EXPECT_EQ(limits.GetDisplacementRange(), 10.0f);
  EXPECT_EQ(limits.GetAngleRange(), 90.0f);
  EXPECT_TRUE(limits.Cantranslate());
  EXPECT_FALSE(limits.CanRotate());
  EXPECT_TRUE(limits.GetUnitPositionLS(3.0f) == Vector3(3, 0, 0));
  limits.rotationAxis = {0, 1, 0};
  EXPECT_TRUE(limits.GetPlaneFirstAxisLS() == Vector3(0, 0, 1));
  // The length of the rotation axis does not carry over: an axis of length 3 still gives a first
  // axis of length one.
  limits.rotationAxis = {0, 0, 3};
  EXPECT_TRUE(limits.GetPlaneFirstAxisLS() == Vector3(1, 0, 0));
}

}  // namespace

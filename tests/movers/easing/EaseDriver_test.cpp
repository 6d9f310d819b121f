/*
 * Checks how EaseDriver carries a mover's displacement or angle to a target over a set time. A
 * test builds a piece, hands a routine to StartRoutine, reads the start, end and direction chosen
 * within that call, then steps frames of a sixtieth of a second, so frame counts stand for
 * durations. While the driver writes to the piece, the mover itself must not count as moving. A
 * new request takes over from the ease in progress.
 */
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "movers/easing/EaseDriver.h"
#include "movers/feedback/MoverGlowAudioSlave.h"
#include "movers/support/MoverFixture.h"
#include "presentation/audio/AudioEventManager.h"
#include "support/ScopedFastForward.h"

namespace {

// Runs a motion routine and notes when it has returned.
Routine Track(Routine motion, bool* done) {
  // The flag is set on any normal return, including that of a superseded request, so it does not
  // prove that the target was reached. It must outlive the routine.
  co_await std::move(motion);
  *done = true;
}

class EaseDriverTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
  }

  // Each call makes a new piece and points mover at it, so every case of a loop starts fresh. The
  // frame lets the new components start before the first request.
  EaseDriver* Driven(const std::function<void(Mover&)>& configure = nullptr) {
    mover = MakeMover("Piece", Vector3::zero, configure);
    auto* driver = mover->gameObject()->AddComponent<EaseDriver>();
    Frame();
    return driver;
  }
  // Steps frames until the routine returns, watching that the mover never counts as moving.
  int RunUntilDone(const bool& done, int limit = 600) {
    // done is a reference, so the loop sees the routine set it during Frame. A routine that does
    // not return ends the loop after limit frames, ten seconds by default.
    int frames = 0;
    while (!done && frames < limit) {
      Frame();
      ++frames;
      EXPECT_FALSE(mover->IsMoving());
    }
    return frames;
  }
  float Displacement() const { return mover->motionInfo.CurrentDisplacement; }
  float Angle() const { return mover->motionInfo.CurrentAngle; }

  Mover* mover = nullptr;
};

TEST_F(EaseDriverTest, EasesToAClampedValueWithoutMovingOrSnapping) {
  EaseDriver* driver = Driven();
  bool done = false;
  // The routine runs up to its first wait inside StartRoutine, so its end value can be read at
  // once. The piece's range is -5 to 5, which cuts 7 down to 5.
  driver->StartRoutine(Track(driver->MoveToValue(7.0f, 1.0f), &done));
  EXPECT_FLOAT_EQ(driver->endValue(), 5.0f);
  EXPECT_EQ(driver->direction(), EaseDriver::Direction::ToMax);
  Frames(30);
  // The default curve eases in and out: halfway in time is halfway in value.
  EXPECT_NEAR(Displacement(), 2.5f, 0.1f);
  const int frames = RunUntilDone(done);
  EXPECT_NEAR(frames, 30, 2);
  EXPECT_FLOAT_EQ(Displacement(), 5.0f);
  EXPECT_EQ(driver->state(), EaseDriver::State::Rest);
  // Nothing snaps it afterwards.
  Frames(10);
  EXPECT_FLOAT_EQ(Displacement(), 5.0f);
  EXPECT_EQ(mover->translator.CurrentState(), MoverTranslator::State::Rest);
}

struct TurnCase {
  std::string name;
  float from;
  std::function<Routine(EaseDriver&)> request;
  float expectedStart;
  float expectedEnd;
  EaseDriver::Direction direction;
};

TEST_F(EaseDriverTest, TurnsFromAndToTheirChosenAngles) {
  // The wrapped turn takes 730 to 730 - 720 = 10, so start equals end, and that counts as ToMin.
  // The plain turn lifts -90 to 270 but leaves 730 alone. The half-turn request has to end below
  // its start: from 200 the target 90 stands, from 30 it drops by 180 to -90. There -400 keeps its
  // sign and becomes -40, and the target 0 becomes -180.
  const std::vector<TurnCase> cases = {
      {"wrapped from 730", 730.0f, [](EaseDriver& d) { return d.TurnToValueWrapped(10.0f, 1.0f, true); }, 10.0f, 10.0f,
       EaseDriver::Direction::ToMin},
      {"unwrapped from -90", -90.0f, [](EaseDriver& d) { return d.TurnToValue(10.0f, 1.0f); }, 270.0f, 10.0f,
       EaseDriver::Direction::ToMin},
      {"unwrapped keeps whole turns", 730.0f, [](EaseDriver& d) { return d.TurnToValue(800.0f, 1.0f); }, 730.0f, 800.0f,
       EaseDriver::Direction::ToMax},
      {"half-turn hack from 200", 200.0f, [](EaseDriver& d) { return d.QuavHackedRotation(90.0f, 1.0f); }, 200.0f,
       90.0f, EaseDriver::Direction::ToMin},
      {"half-turn hack from 30", 30.0f, [](EaseDriver& d) { return d.QuavHackedRotation(90.0f, 1.0f); }, 30.0f, -90.0f,
       EaseDriver::Direction::ToMin},
      {"half-turn hack keeps the sign", -400.0f, [](EaseDriver& d) { return d.QuavHackedRotation(0.0f, 1.0f); }, -40.0f,
       -180.0f, EaseDriver::Direction::ToMin},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    EaseDriver* driver = Driven([](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
    mover->rotator.SetRotationToAngle(c.from);
    bool done = false;
    driver->StartRoutine(Track(c.request(*driver), &done));
    EXPECT_FLOAT_EQ(driver->startValue(), c.expectedStart);
    EXPECT_FLOAT_EQ(driver->endValue(), c.expectedEnd);
    EXPECT_EQ(driver->direction(), c.direction);
    const int frames = RunUntilDone(done);
    // Even the wrapped case, which has no distance to cover, runs for its full second.
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_FLOAT_EQ(Angle(), c.expectedEnd);
  }
}

TEST_F(EaseDriverTest, LimitedRotationClampsTheTarget) {
  EaseDriver* driver = Driven([](Mover& m) {
    m.limits.motionType = MoverLimits::MotionType::Rotate;
    m.limits.limitRotation = true;
    m.limits.minAngle = 0.0f;
    m.limits.maxAngle = 90.0f;
  });
  // A duration of 0 finishes inside StartRoutine, so no frame is needed. 400 is held to the limit
  // of 90, not wrapped to 40.
  driver->StartRoutine(driver->TurnToValue(400.0f, 0.0f));
  EXPECT_FLOAT_EQ(Angle(), 90.0f);
}

TEST_F(EaseDriverTest, ASecondRequestTheSameWaySupersedesTheFirstAndKeepsTheElapsedTime) {
  EaseDriver* driver = Driven();
  bool first = false;
  bool second = false;
  driver->StartRoutine(Track(driver->MoveToMax(1.0f), &first));
  Frames(30);
  const float reached = Displacement();
  driver->StartRoutine(Track(driver->MoveToMax(2.0f), &second));
  // After one frame the first routine has returned, although the piece is still short of the
  // maximum.
  Frame();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FLOAT_EQ(driver->startValue(), reached);
  // Half a second was spent already: 1.5 s remain of the new 2 s.
  const int frames = RunUntilDone(second);
  // 2 s are 120 frames, less the 30 run under the first request and the single one after the
  // second: 120 - 30 - 1 = 89.
  EXPECT_NEAR(frames, 89, 2);
  EXPECT_FLOAT_EQ(Displacement(), 5.0f);
}

TEST_F(EaseDriverTest, ARequestTheOtherWaySpringsBackBeforeHeadingOff) {
  EaseDriver* driver = Driven();
  driver->StartRoutine(driver->MoveToMax(1.0f));
  Frames(30);
  const float reached = Displacement();
  bool done = false;
  driver->StartRoutine(Track(driver->MoveToMin(1.0f), &done));
  // Turning round is a phase of its own: the piece overshoots, comes back to about where the
  // request found it, and only then starts the ease to the minimum.
  EXPECT_EQ(driver->state(), EaseDriver::State::Reversing);
  EXPECT_EQ(driver->direction(), EaseDriver::Direction::ToMax);  // until the reversal ends
  Frames(10);
  // Still carried on toward the maximum by its momentum.
  EXPECT_GT(Displacement(), reached);
  Frames(20);
  EXPECT_EQ(driver->state(), EaseDriver::State::Lerping);
  EXPECT_EQ(driver->direction(), EaseDriver::Direction::ToMin);
  EXPECT_NEAR(Displacement(), reached, 0.15f);
  RunUntilDone(done);
  EXPECT_FLOAT_EQ(Displacement(), -5.0f);
}

TEST_F(EaseDriverTest, ZeroDurationAndFastForwardFinishWithinTheCall) {
  EaseDriver* driver = Driven();
  bool done = false;
  driver->StartRoutine(Track(driver->MoveToMin(0.0f), &done));
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(Displacement(), -5.0f);

  ScopedFastForward fastForward;
  done = false;
  driver->StartRoutine(Track(driver->MoveToMax(3.0f), &done));
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(Displacement(), 5.0f);
  EXPECT_EQ(driver->state(), EaseDriver::State::Rest);
}

TEST_F(EaseDriverTest, AForcedGlowLastsTheWholeEase) {
  Material glowing;
  glowing.name = "Stone";
  glowing.SetFloat("_GlowInteractive", 1.0f);
  glowing.EnableKeyword("GLOW_ON");
  mover = MakeMover("Piece");
  Make("Body", mover->gameObject())->AddComponent<MeshRenderer>()->SetSharedMaterials({&glowing});
  auto* driver = mover->gameObject()->AddComponent<EaseDriver>();
  auto* hum = Make("Hum")->AddComponent<MoverGlowAudioSlave>();
  hum->mover = mover;
  hum->startEvent = "hum_start";
  hum->stopEvent = "hum_stop";
  AudioEngine::Reset();
  Frame();

  driver->ForceGlowInteraction(true);
  bool done = false;
  driver->StartRoutine(Track(driver->MoveToMax(0.5f), &done));
  Frame();
  EXPECT_TRUE(hum->eventActive());
  while (!done) {
    EXPECT_FLOAT_EQ(mover->glow.glowAmount(), 1.0f);
    Frame();
  }
  // The test does not lift the force itself; it is gone once the ease has ended.
  EXPECT_FALSE(mover->glow.forceGlow());
  Frames(2);
  EXPECT_EQ(AudioEngine::PostedEvents(), (std::vector<std::string>{"hum_start", "hum_stop"}));
  AudioEngine::Reset();
  AudioEventManager::ResetState();
}

TEST_F(EaseDriverTest, ScriptsReachTheRoutinesByName) {
  RegisterContentTypes();
  EaseDriver* driver = Driven();
  TypeRegistry& types = TypeRegistry::Get();
  const MethodInfo* method = types.FindMethod(*types.Find("EaseDriver"), "MoveToValue", {"float", "float"});
  ASSERT_NE(method, nullptr);
  std::vector<Value> args{Value(2.0f), Value(0.5f)};
  CallResult result = method->invoke(*driver, args);
  ASSERT_TRUE(result.called);
  driver->StartRoutine(std::move(result.routine));
  Frames(31);
  EXPECT_FLOAT_EQ(Displacement(), 2.0f);
}

TEST_F(EaseDriverTest, WithoutAMoverItLogsOnceAndEndsAtOnce) {
  // Opened before the driver exists, so an error logged at any stage is counted. Two requests and
  // four frames must give a single message.
  LogCapture capture;
  auto* driver = Make("Lonely")->AddComponent<EaseDriver>();
  Frame();
  bool done = false;
  driver->StartRoutine(Track(driver->MoveToMax(1.0f), &done));
  EXPECT_TRUE(done);
  driver->StartRoutine(driver->TurnToValue(10.0f, 1.0f));
  Frames(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no mover"), 1u);
}

}  // namespace

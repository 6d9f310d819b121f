/*
 * Drives the routines of TweenService directly, without a script graph, and checks motion, sounds,
 * record pooling and error handling. Parameters supplies a target, a duration and the audio names;
 * Run starts the routine on a separate host component and tells whether it outlived its first
 * step. Later steps happen once per frame, so tests advance time with Frame and Frames and then
 * read the transform and the calls recorded by AudioEngine. That record is static state, which is
 * why SetUp resets it.
 */
#include "logic/tweens/TweenService.h"
#include "support/ScopedFastForward.h"

#include "engine/audio/AudioEngine.h"
#include "support/EngineTest.h"

namespace {

// Four of these steps fill the default duration of one second, and two fill the 0.5 s motions. A
// quarter is exact in binary, so the steps add up without rounding error.
constexpr float kStep = 0.25f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameTurn(const Quaternion& actual, const Quaternion& expected) {
  if (Quaternion::Angle(actual, expected) < 0.1f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Quaternion::Angle(actual, expected) << " degrees apart";
}

class TweenServiceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioEngine::Reset();
    // The routines run on this component rather than on the service, so a test can destroy the
    // service while a routine is still alive.
    host = Make("Host")->AddComponent<Component>();
    service = Make("Tweens")->AddComponent<TweenService>();
    target = Make("Block")->transform();
  }

  TweenParameters Parameters(float duration = 1.0f) {
    TweenParameters parameters;
    parameters.target = target;
    parameters.duration = duration;
    parameters.audioStartEvent = "Play_Slide";
    parameters.audioStopEvent = "Stop_Slide";
    parameters.audioPositionParameter = "slide_progress";
    return parameters;
  }
  // True when the routine is still running after its first step.
  bool Run(Routine routine) { return host->StartRoutine(std::move(routine)).IsValid(); }
  static std::vector<std::string> Posted() { return AudioEngine::PostedEvents(); }
  static std::vector<float> ProgressFed() {
    std::vector<float> values;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetParameter))
      if (call.name == "slide_progress") values.push_back(call.value);
    return values;
  }

  Component* host = nullptr;
  TweenService* service = nullptr;
  Transform* target = nullptr;
};

TEST_F(TweenServiceTest, AMotionRunsOverItsDurationWithItsSounds) {
  EXPECT_TRUE(Run(service->MoveTo(Parameters(), Vector3(4, 0, 0), false)));
  EXPECT_EQ(Posted(), std::vector<std::string>{"Play_Slide"});
  // Starting the routine has already run its first step: the start sound is out, but no time has
  // passed and the block has not moved.
  EXPECT_TRUE(Near(target->position(), Vector3::zero));
  Frame(kStep);
  EXPECT_TRUE(Near(target->position(), Vector3(1, 0, 0)));
  Frames(2, kStep);
  EXPECT_EQ(Posted().size(), 1u);
  Frame(kStep);
  EXPECT_TRUE(Near(target->position(), Vector3(4, 0, 0)));
  // The stop sound goes out in the step that sees the tween complete; progress was fed after each advance.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"Play_Slide", "Stop_Slide"}));
  const std::vector<float> fed = ProgressFed();
  // Five steps feed four values: 0 from the first step, then 0.25, 0.5 and 0.75. The step that
  // completes the tween posts the stop sound and feeds no 1.0.
  ASSERT_EQ(fed.size(), 4u);
  EXPECT_FLOAT_EQ(fed[0], 0.0f);
  EXPECT_FLOAT_EQ(fed[1], 0.25f);
  EXPECT_FLOAT_EQ(fed[3], 0.75f);
  EXPECT_EQ(runtime().runningRoutineCount(), 0u);
}

TEST_F(TweenServiceTest, NoDurationOrFastForwardEndsAtOnceWithoutSound) {
  for (const bool fastForward : {false, true}) {
    SCOPED_TRACE(fastForward ? "fast-forward" : "no duration");
    // Both passes share the audio record and the target, so each has to begin with no calls and a
    // scale of one; otherwise the second pass could succeed on the first one's result.
    AudioEngine::Reset();
    target->SetLocalScale(Vector3::one);
    ScopedFastForward guard(fastForward);
    // False means that the routine ended within its first step, so the end scale must be there
    // without a frame being run.
    EXPECT_FALSE(Run(service->ScaleTo(Parameters(fastForward ? 2.0f : 0.0f), Vector3(3, 3, 3))));
    EXPECT_TRUE(Near(target->localScale(), Vector3(3, 3, 3)));
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(ProgressFed().empty());
  }
}

TEST_F(TweenServiceTest, ThePoolGrowsByOneWhileTheRecordUnderTheCursorIsBusy) {
  ASSERT_EQ(service->tweens.size(), 50u);
  // The first fifty motions take the fifty records. The next one finds the record under the cursor
  // still in use, so one is added, and the cursor ends up at 0.
  for (int i = 0; i < 51; ++i) Run(service->MoveTo(Parameters(), Vector3(1, 0, 0), true));
  EXPECT_EQ(service->tweens.size(), 51u);
  EXPECT_EQ(service->nextFreeMoveTweenIndex, 0);
  // Four quarter-second steps finish the motions and free their records, so the next motion reuses
  // record 0 and the cursor moves to 1 without growth.
  Frames(4, kStep);
  Run(service->MoveTo(Parameters(), Vector3(2, 0, 0), true));
  EXPECT_EQ(service->tweens.size(), 51u);
  EXPECT_EQ(service->nextFreeMoveTweenIndex, 1);
}

TEST_F(TweenServiceTest, MoveInDirectionFollowsTheWorldDirectionUnderARotatedParent) {
  Transform* parent = Make("Turntable")->transform();
  parent->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
  target->SetParent(parent, false);
  target->SetPosition(Vector3(1, 2, 3));
  // The direction is 5 long but only its heading counts: the distance of 2 takes z from 3 to 5.
  // Read in the parent's turned space, the same direction would have moved the block along world x
  // instead.
  Run(service->MoveInDirection(Parameters(0.5f), Vector3(0, 0, 5), 2.0f));
  Frames(2, kStep);
  EXPECT_TRUE(Near(target->position(), Vector3(1, 2, 5)));
}

TEST_F(TweenServiceTest, MoveToTransformEndsOnTheOtherTransformsWorldPosition) {
  Transform* parent = Make("Arm")->transform();
  // The offset and scale make local and world values differ: world (4, 4, 0) is local (-3, 2, 0)
  // under this parent, so copying the world position into the local one would miss the mark.
  parent->SetPosition(Vector3(10, 0, 0));
  parent->SetLocalScale(Vector3(2, 2, 2));
  target->SetParent(parent, false);
  Transform* end = Make("Mark")->transform();
  end->SetPosition(Vector3(4, 4, 0));
  Run(service->MoveToTransform(Parameters(0.5f), end));
  Frames(2, kStep);
  EXPECT_TRUE(Near(target->position(), Vector3(4, 4, 0)));
}

TEST_F(TweenServiceTest, TurnsTakeTheShortWayUnlessTurnedThroughAnAngle) {
  struct Case {
    const char* what;
    bool through;
    float halfwayAngle;
  };
  // A turn of 270 degrees ends in the same orientation as one of -90. The short way is therefore
  // at -45 halfway, while turning through the full angle is at 135; only the halfway check tells
  // them apart.
  for (const Case& c : {Case{"RotateAngleAxis", false, -45.0f}, Case{"RotateThroughAngleAxis", true, 135.0f}}) {
    SCOPED_TRACE(c.what);
    target->SetLocalRotation(Quaternion::identity);
    Run(c.through ? service->RotateThroughAngleAxis(Parameters(), 270.0f, Vector3::up)
                  : service->RotateAngleAxis(Parameters(), 270.0f, Vector3::up));
    Frames(2, kStep);
    EXPECT_TRUE(SameTurn(target->localRotation(), Quaternion::AngleAxis(c.halfwayAngle, Vector3::up)));
    Frames(2, kStep);
    EXPECT_TRUE(SameTurn(target->localRotation(), Quaternion::AngleAxis(270.0f, Vector3::up)));
  }
}

TEST_F(TweenServiceTest, AnOvershootingCurveIsClampedAtTheEndValue) {
  TweenParameters parameters = Parameters();
  // At half time the curve gives 1.5, which would put the block at x = 3 without the clamp; the
  // check expects it held at 2.
  parameters.curve = AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}};
  Run(service->MoveFromTo(parameters, Vector3::zero, Vector3(2, 0, 0), true));
  Frames(2, kStep);
  EXPECT_TRUE(Near(target->localPosition(), Vector3(2, 0, 0)));
}

TEST_F(TweenServiceTest, AMissingTargetOrEndIsLoggedAndNothingIsClaimed) {
  LogCapture capture;
  TweenParameters parameters = Parameters();
  parameters.target = nullptr;
  EXPECT_FALSE(Run(service->MoveTo(parameters, Vector3::one, false)));
  EXPECT_FALSE(Run(service->MoveToTransform(Parameters(), nullptr)));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();
  // The cursor has not moved, so both calls gave up before taking a record from the pool.
  EXPECT_EQ(service->nextFreeMoveTweenIndex, 0);
}

TEST_F(TweenServiceTest, ARoutineEndsQuietlyWhenTheServiceGoes) {
  Run(service->MoveTo(Parameters(), Vector3(4, 0, 0), false));
  // The host survives this, so its routine is stepped again and has to notice that the service is
  // gone.
  DestroyImmediate(service->gameObject());
  Frames(2, kStep);
  EXPECT_EQ(runtime().runningRoutineCount(), 0u);
}

}  // namespace

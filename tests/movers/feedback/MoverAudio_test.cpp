/*
 * Checks the sounds and parameters that a mover posts while it is handled. AudioEngine records
 * each call with its emitter, so a test drives a piece through an interaction, steps frames, and
 * then reads back what was posted on that object and in what order. The start sound and the
 * parameters come with the frames after StartInteraction, the stop sound once the piece has come
 * to rest or is disabled. The recorded calls are static state, which is why the fixture clears
 * them around each test.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "movers/feedback/MoverAudioSlave.h"
#include "movers/support/MoverFixture.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

class MoverAudioTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
  }
  // The resets follow the base tear-down, so that calls made while the scene is taken down do not
  // reach the next test.
  void TearDown() override {
    MoverFixture::TearDown();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
  }

  // Repeats are kept and the order is that of posting, so comparing the whole list also shows that
  // a sound was posted just once.
  static std::vector<std::string> EventsOn(const GameObject* object) {
    std::vector<std::string> out;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent))
      if (call.emitter.get() == object) out.push_back(call.name);
    return out;
  }
  // The values a parameter was given on the object, in order.
  static std::vector<float> ParameterValues(const std::string& name, const GameObject* object) {
    std::vector<float> out;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetParameter))
      if (call.name == name && call.emitter.get() == object) out.push_back(call.value);
    return out;
  }
  // The extra frame after the mover has stopped gives the audio an update in which to post the
  // stop sound.
  void RunToRest(Mover* mover) {
    for (int i = 0; i < 600 && mover->IsMoving(); ++i) Frame();
    Frame();
  }
};

TEST_F(MoverAudioTest, StartSoundOnceWhenMovingStopSoundOnceAtRest) {
  Mover* mover = MakeMover("Crate");
  Frame();
  EXPECT_TRUE(EventsOn(mover->gameObject()).empty());
  const auto registered = AudioEventManager::registeredObjects();
  EXPECT_NE(std::find(registered.begin(), registered.end(), mover->gameObject()), registered.end());

  mover->StartInteraction();
  Frames(3);
  mover->translator.SetDisplacement(0.6f);
  Frame();
  EXPECT_EQ(EventsOn(mover->gameObject()), std::vector<std::string>{"dragger_default_A_start"});
  EXPECT_TRUE(mover->moverAudio.eventActive());

  mover->EndInteraction();
  RunToRest(mover);
  EXPECT_EQ(EventsOn(mover->gameObject()),
            (std::vector<std::string>{"dragger_default_A_start", "dragger_default_A_stop"}));
  EXPECT_FALSE(mover->moverAudio.eventActive());
  // Position follows the piece while it moves; the speed is set back to 0 with the stop.
  const auto positions = ParameterValues("mover_position", mover->gameObject());
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.front(), 0.5f, 1e-5f);
  // Position is the place within the range of -5 to 5, scaled to 0 to 1: the piece starts at (0 +
  // 5) / 10 = 0.5, and 0.6 gives 0.56. A value above 0.56 means that the piece slid on after it
  // was let go.
  const float settled = (mover->motionInfo.CurrentDisplacement + 5.0f) / 10.0f;
  EXPECT_GT(settled, 0.56f);
  EXPECT_NEAR(positions.back(), settled, 0.01f);
  EXPECT_FLOAT_EQ(ParameterValues("mover_speed", mover->gameObject()).back(), 0.0f);
}

struct DefaultNamesCase {
  MoverLimits::MotionType motionType;
  std::string authoredStart;
  std::string expectedStart;
  std::string expectedStop;
};

TEST_F(MoverAudioTest, EmptyNamesTakeTheDefaultsOfTheMotionType) {
  // Each name is filled in by itself: the last row keeps its authored start sound and still gets
  // the default stop sound of a rotating piece.
  const std::vector<DefaultNamesCase> cases = {
      {MoverLimits::MotionType::Translate, "", "dragger_default_A_start", "dragger_default_A_stop"},
      {MoverLimits::MotionType::Rotate, "", "rotator_default_A_start", "rotator_default_A_stop"},
      {MoverLimits::MotionType::Rotate, "crank_start", "crank_start", "rotator_default_A_stop"},
  };
  for (const DefaultNamesCase& c : cases) {
    Mover* mover = MakeMover("Piece", Vector3::zero, [&c](Mover& m) {
      m.limits.motionType = c.motionType;
      m.moverAudio.startEvent = c.authoredStart;
    });
    Frame();
    EXPECT_EQ(mover->moverAudio.startEvent, c.expectedStart);
    EXPECT_EQ(mover->moverAudio.stopEvent, c.expectedStop);
    EXPECT_EQ(mover->moverAudio.speedParameter, "mover_speed");
    EXPECT_EQ(mover->moverAudio.angleParameter, "mover_angle");
    EXPECT_EQ(mover->moverAudio.positionParameter, "mover_position");
  }
}

TEST_F(MoverAudioTest, AngleIsPostedInsideAFullTurnAndPositionOnlyWhenLimited) {
  Mover* free =
      MakeMover("Free", Vector3::zero, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
  Mover* limited = MakeMover("Limited", Vector3::zero, [](Mover& m) {
    m.limits.motionType = MoverLimits::MotionType::Rotate;
    m.limits.limitRotation = true;
    m.limits.minAngle = -90.0f;
    m.limits.maxAngle = 90.0f;
  });
  Frame();
  for (Mover* mover : {free, limited}) {
    mover->StartInteraction();
    mover->rotator.SetRotationToAngle(-30.0f);
  }
  Frame();
  // An angle of -30 is posted as -30 + 360 = 330. The position uses the angle before that wrap,
  // (-30 + 90) / 180 = 1/3, and a wheel without limits has no range to place it in, so it posts
  // none.
  EXPECT_FLOAT_EQ(ParameterValues("mover_angle", free->gameObject()).back(), 330.0f);
  EXPECT_TRUE(ParameterValues("mover_position", free->gameObject()).empty());
  EXPECT_FLOAT_EQ(ParameterValues("mover_angle", limited->gameObject()).back(), 330.0f);
  EXPECT_NEAR(ParameterValues("mover_position", limited->gameObject()).back(), 60.0f / 180.0f, 1e-5f);
}

TEST_F(MoverAudioTest, AZeroRangePostsPositionZeroRatherThanNaN) {
  Mover* mover = MakeMover("Flat", Vector3::zero, [](Mover& m) {
    // With both ends at 2 the range is 0, and the usual fraction would be 0 / 0. The comparison
    // below would fail on a NaN, since that equals nothing.
    m.limits.minDisplacement = 2.0f;
    m.limits.maxDisplacement = 2.0f;
  });
  Frame();
  mover->StartInteraction();
  Frame();
  EXPECT_FLOAT_EQ(ParameterValues("mover_position", mover->gameObject()).back(), 0.0f);
}

TEST_F(MoverAudioTest, AMutedMoverMakesNoSound) {
  Mover* mover = MakeMover("Geared", Vector3::zero, [](Mover& m) { m.moverAudio.mute = true; });
  Frame();
  mover->StartInteraction();
  Frames(3);
  mover->EndInteraction();
  RunToRest(mover);
  EXPECT_TRUE(EventsOn(mover->gameObject()).empty());
  // Not filtered by object, so a parameter sent on any emitter would fail the test.
  EXPECT_TRUE(AudioEngine::CallsOf(AudioCall::Kind::SetParameter).empty());
}

TEST_F(MoverAudioTest, DirectionSwitchIsSetOnTheFirstUpdateAndOnEveryChange) {
  Mover* mover = MakeMover("Crate", Vector3::zero, [](Mover& m) {
    m.moverAudio.sendChangeDirectionSwitch = true;
    m.moverAudio.globalParameters.enableGlobalRTPCS = true;
    m.moverAudio.globalParameters.globalSpeedParameter = "all_speed";
  });
  Frame();
  mover->StartInteraction();
  Frame();
  // The piece goes from -0.2 to -1.0 in five steps the same way. Only the first of them changes
  // the direction, so five updates add one switch.
  for (int i = 1; i <= 5; ++i) {
    mover->translator.SetDisplacement(-0.2f * static_cast<float>(i));
    Frame();
  }
  std::vector<std::string> states;
  for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetSwitch)) {
    EXPECT_EQ(call.name, "mover_direction");
    states.push_back(call.state);
  }
  // Still at first (counts as towards max), then sliding towards the minimum.
  EXPECT_EQ(states, (std::vector<std::string>{"towards_max", "towards_min"}));
  const auto globals = AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter);
  ASSERT_FALSE(globals.empty());
  EXPECT_EQ(globals.back().name, "all_speed");
  // The piece is heading for its minimum, yet the speed is positive: what is posted is its size,
  // without the direction.
  EXPECT_GT(globals.back().value, 0.0f);
  EXPECT_FLOAT_EQ(globals.back().value, ParameterValues("mover_speed", mover->gameObject()).back());
}

TEST_F(MoverAudioTest, DisablingAMoverThatSoundsPostsItsStopSound) {
  Mover* mover = MakeMover("Crate");
  Frame();
  mover->StartInteraction();
  Frame();
  // There is neither an EndInteraction nor another frame, so the stop sound has to be posted by
  // the disabling itself.
  mover->SetEnabled(false);
  EXPECT_EQ(EventsOn(mover->gameObject()),
            (std::vector<std::string>{"dragger_default_A_start", "dragger_default_A_stop"}));
  EXPECT_FALSE(mover->moverAudio.eventActive());
  // A silent mover posts nothing when it goes.
  Mover* quiet = MakeMover("Quiet");
  Frame();
  quiet->SetEnabled(false);
  EXPECT_TRUE(EventsOn(quiet->gameObject()).empty());
}

TEST_F(MoverAudioTest, ASlavePlaysTheMoversSoundOnItsOwnObject) {
  Mover* mover = MakeMover("Crate");
  auto* slave = Make("Speaker")->AddComponent<MoverAudioSlave>();
  slave->sourceMover = mover;
  // Only the start sound is named. The stop sound is left empty and takes the default for the
  // source mover's motion type, as the last check shows.
  slave->moverAudio.startEvent = "echo_start";
  Frame();
  mover->StartInteraction();
  Frame();
  EXPECT_EQ(EventsOn(slave->gameObject()), std::vector<std::string>{"echo_start"});
  mover->EndInteraction();
  RunToRest(mover);
  EXPECT_EQ(EventsOn(slave->gameObject()), (std::vector<std::string>{"echo_start", "dragger_default_A_stop"}));

  // Without a source it logs once and stays silent.
  LogCapture capture;
  // The capture is already open here, and the two frames show that the error is not repeated on
  // each update.
  auto* orphan = Make("Orphan")->AddComponent<MoverAudioSlave>();
  Frames(2);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no source mover"), 1u);
  EXPECT_TRUE(EventsOn(orphan->gameObject()).empty());
}

}  // namespace

/*
 * Checks that a character's position on screen drives its sound panning, and that its footsteps
 * are muted while it is off screen. Each frame the position is turned into a viewport coordinate;
 * on screen it sets the pan parameter, and off screen the last pan stays and the footsteps are
 * muted. The fixture's square camera view keeps the numbers simple.
 */
#include "presentation/audio/PanningObjectAudio.h"

#include <cmath>

#include "characters/presentation/CharacterLocomotionAudio.h"
#include "presentation/audio/SoundTestSupport.h"

namespace sound_test {
namespace {

class PanningObjectAudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sound.Build();
    GameObject* cameraObject = Make("Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    // The pan runs from -1 to 1 across the view. World x = 2.5 lies at viewport 0.75, and 0.75 * 2
    // - 1 gives a pan of 0.5.
    camera->SetPixelSize(1000, 1000);  // ten units across: viewport x = world x / 10 + 0.5
    character = Make("Heroine");
    footsteps = character->AddComponent<CharacterLocomotionAudio>();
    footsteps->walkStopEvent = "fs_walk_stop";
    character->AddComponent<PanningObjectAudio>();
  }
  // The last "screen_x_position" set on the character; NaN when none was.
  float Pan() const {
    float pan = std::nanf("");
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetParameter))
      if (call.name == "screen_x_position" && call.emitter.get() == character) pan = call.value;
    return pan;
  }

  GameObject* character = nullptr;
  CharacterLocomotionAudio* footsteps = nullptr;

  SoundRun sound{world};
};

TEST_F(PanningObjectAudioTest, OnScreenTheSoundPansByItsPlaceAndOffScreenItsFootstepsFallSilent) {
  LogCapture quiet;  // the footsteps have no locomotion to follow here
  struct Case {
    float x;
    float y;
    bool onScreen;
    float pan;  // NaN: keeps the last value
  };
  const float keep = std::nanf("");
  // Starts as NaN, which would match nothing, but the first case sets it before the first
  // comparison.
  float last = keep;
  // The left edge at x = -5 still counts as inside, while the right edge at x = 5 and the top edge
  // at y = 5 do not.
  for (const Case c : {Case{0.0f, 0.0f, true, 0.0f}, Case{-5.0f, 0.0f, true, -1.0f}, Case{2.5f, 0.0f, true, 0.5f},
                       Case{5.0f, 0.0f, false, keep},  // the right edge lies outside
                       Case{-6.0f, 0.0f, false, keep}, Case{0.0f, 5.0f, false, keep}, Case{4.0f, -4.5f, true, 0.8f}}) {
    character->transform()->SetPosition(Vector3(c.x, c.y, 0.0f));
    Frame();
    EXPECT_EQ(footsteps->mute(), !c.onScreen) << c.x << ", " << c.y;
    if (!std::isnan(c.pan)) last = c.pan;
    EXPECT_NEAR(Pan(), last, 1e-5f) << c.x << ", " << c.y;
  }
}

TEST_F(PanningObjectAudioTest, LeavingTheScreenStopsTheFootstepsOnceAndComingBackUnmutesThem) {
  LogCapture quiet;
  character->transform()->SetPosition(Vector3(9.0f, 0.0f, 0.0f));
  // Several frames off screen, so a stop event posted on each of them would be counted three
  // times.
  Frames(3);
  character->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
  Frame();
  const auto events = Posted();
  EXPECT_EQ(std::count(events.begin(), events.end(), "fs_walk_stop"), 1);
  EXPECT_FALSE(footsteps->mute());
}

}  // namespace
}  // namespace sound_test

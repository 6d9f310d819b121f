/*
 * Checks when a child away from its mother cries, how loudly, and with which clip. While the two
 * are apart the cry time grows, and once it is past the delay, clips play with a volume that rises
 * along the ramp to 1. Coming back within reach stops the clip and clears both time and volume.
 * The tests read clip names and volumes from the calls that the audio engine records.
 */
#include "characters/movement/CryingSystem.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/movement/MotherChildCharacter.h"
#include "engine/audio/AudioEngine.h"
#include "support/EngineTest.h"

namespace {

// A mother at the origin and a child 5 apart (beyond the 3 that starts a cry). Cries last 0.2 s, the first
// comes 0.1 s after parting, and later ones follow 0.05 s apart.
class CryingSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Random::InitState(11);
    mother = Make("Mother")->AddComponent<MotherChildCharacter>();
    child = Make("Child");
    child->transform()->SetPosition({5, 0, 0});
    crying = child->AddComponent<CryingSystem>();
    crying->parent = mother;
    crying->initialCryDelay = 0.1f;
    crying->timeToReachMaxCryVolume = 1.0f;
    crying->crySeparationAvg = AnimationCurve::Constant(0.0f, 1.0f, 0.05f);
    // No deviation from the average leaves the gap between cries at 0.05 s whatever the random
    // draw.
    crying->crySeparationDev = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
  }
  void Clips(int count) {
    for (int i = 0; i < count; ++i) {
      auto clip = std::make_unique<AudioClip>();
      clip->name = "Cry" + std::to_string(i);
      clip->length = 0.2f;
      auto* source = child->AddComponent<AudioSource>();
      // The source refers to the clip by raw pointer, so ownership goes to the fixture's clips
      // list below, which keeps it alive through the test.
      source->clip = clip.get();
      crying->cryClips.emplace_back(source);
      clips.push_back(std::move(clip));
    }
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PlayClip)) out.push_back(call.name);
    return out;
  }

  MotherChildCharacter* mother = nullptr;
  GameObject* child = nullptr;
  CryingSystem* crying = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(CryingSystemTest, ApartPastTheDelayItCriesLouderAndNeverTheSameClipTwiceRunning) {
  Clips(3);
  Frames(2, 0.05f);
  EXPECT_TRUE(Played().empty());  // still within the delay
  // Six seconds with a new cry about every 0.25 s give more than twenty, so asking for ten leaves
  // room for the frame steps.
  Frames(120, 0.05f);
  const std::vector<std::string> played = Played();
  ASSERT_GE(played.size(), 10u);
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << i;
  // The draw leaves out the last clip: it plays only as the step past the second.
  for (std::size_t i = 0; i < played.size(); ++i) {
    // With three clips the draw picks Cry0 or Cry1. If it repeats the last one, the next in the
    // list plays instead: Cry1 drawn after Cry1 becomes Cry2.
    if (played[i] == "Cry2") {
      EXPECT_TRUE(i > 0 && played[i - 1] == "Cry1") << i;
    }
  }
  const auto calls = AudioEngine::CallsOf(AudioCall::Kind::PlayClip);
  EXPECT_LT(calls.front().value, calls.back().value);
  EXPECT_FLOAT_EQ(calls.back().value, 1.0f);  // the ramp has run its second
}

TEST_F(CryingSystemTest, ComingBackWithinReachStopsTheCryAndStartsOver) {
  Clips(2);
  Frames(4, 0.05f);
  ASSERT_NE(crying->currentCryClip.get(), nullptr);
  ASSERT_TRUE(crying->currentCryClip->isPlaying());
  child->transform()->SetPosition({1, 0, 0});
  Frame(0.05f);
  EXPECT_FALSE(crying->currentCryClip->isPlaying());
  Frame(0.05f);
  EXPECT_EQ(crying->cryTime(), 0.0f);
  EXPECT_EQ(crying->cryVolume(), 0.0f);
}

TEST_F(CryingSystemTest, FewerThanTwoClipsPlayTheOnlyOneOrNothing) {
  Frames(20, 0.05f);  // no clips: nothing, and no harm
  EXPECT_TRUE(Played().empty());
  Clips(1);
  Frames(40, 0.05f);
  const std::vector<std::string> played = Played();
  ASSERT_GE(played.size(), 2u);
  for (const std::string& name : played) EXPECT_EQ(name, "Cry0");
}

TEST_F(CryingSystemTest, ANoLengthRampIsFullVolumeAtOnceWithoutNaN) {
  Clips(2);
  // Dividing by a zero ramp would give infinity or NaN, so this case has to count as fully ramped.
  crying->timeToReachMaxCryVolume = 0.0f;
  Frames(4, 0.05f);
  ASSERT_FALSE(Played().empty());
  EXPECT_FLOAT_EQ(AudioEngine::CallsOf(AudioCall::Kind::PlayClip).front().value, 1.0f);
  EXPECT_FALSE(std::isnan(crying->timeToNextCry()));
}

}  // namespace

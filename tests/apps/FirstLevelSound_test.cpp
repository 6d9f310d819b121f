// The first level played as the window plays it, with its sound: the mixer the window attaches is pulled once a
// frame, as the sound device would, and what it wrote is read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "GameSession.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/Engine.h"
#include "movers/mover/Mover.h"
#include "support/TempDataRoot.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFramesPerStep = kRate / 60;

// Power of one frequency in a block, Hann-windowed so that neighbouring tones do not leak in.
double PowerAt(const std::vector<float>& stereo, double frequency) {
  const std::size_t n = stereo.size() / 2;
  const double w = 2.0 * std::numbers::pi * frequency / kRate;
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    const double s = stereo[2 * i] * hann + 2.0 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return (s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / static_cast<double>(n * n);
}

struct Heard {
  double steps = 0.0;  // 140 Hz: the footsteps' thump
  double slide = 0.0;  // 392 Hz: the sliding block's hum
  int frames = 0;
  double Steps() const { return frames > 0 ? steps / frames : 0.0; }
  double Slide() const { return frames > 0 ? slide / frames : 0.0; }
};

class FirstLevelSound : public ::testing::Test {
 protected:
  void SetUp() override {
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/FirstLevel.input.json";
    options.headless = true;
  }
  void TearDown() override { engine::AudioEngine::AttachMixer(nullptr); }

  TempDataRoot data;
  Options options;
};

TEST_F(FirstLevelSound, StepsOnTheWalkwayAndTheDraggedBlockAreHeard) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  auto mixer = std::make_shared<engine::AudioMixer>(kRate);
  engine::AudioEngine::AttachMixer(mixer);
  session.pipeline().SetPassEnabled(false);  // nothing is drawn: only the sound is read

  Heard walking, dragging, still;
  std::vector<float> block(static_cast<std::size_t>(kFramesPerStep) * engine::AudioMixer::CHANNELS);
  for (int frame = 1; frame <= 720; ++frame) {
    session.Step(1.0f / 60.0f);
    engine::AudioEngine::ForgetDestroyedEmitters();
    mixer->Mix(block.data(), kFramesPerStep);
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const Mover* slider = engine::FindObjectOfType<Mover>();
    const bool walks = heroine != nullptr && heroine->isMoving();
    const bool slides = slider != nullptr && slider->IsMoving();
    Heard& heard = slides ? dragging : walks ? walking : still;
    heard.steps += PowerAt(block, 140.0);
    heard.slide += PowerAt(block, 392.0);
    ++heard.frames;
  }
  session.Quit();

  ASSERT_GT(walking.frames, 60);
  ASSERT_GT(dragging.frames, 10);
  // Her steps sound while she walks, and the block's hum while it moves; neither is heard on its own.
  EXPECT_GT(walking.Steps(), 1e-4) << walking.Steps();
  EXPECT_GT(walking.Steps(), 20 * walking.Slide()) << walking.Steps() << " " << walking.Slide();
  EXPECT_GT(dragging.Slide(), 1e-4) << dragging.Slide();
  EXPECT_GT(dragging.Slide(), 20 * still.Slide()) << dragging.Slide() << " " << still.Slide();
  EXPECT_GT(walking.Steps(), 20 * still.Steps()) << walking.Steps() << " " << still.Steps();
}

}  // namespace

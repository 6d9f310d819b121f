/*
 * Checks how an AudioSource turns Play, Stop, the end of its clip and deactivation into entries in
 * the AudioEngine log. The tests look at both the source's own isPlaying and the logged calls,
 * because the two differ: a clip that runs out ends playback without a StopClip entry.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEngine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cry.name = "Cry";
    cry.length = 0.5f;
    source = Make("Child")->AddComponent<AudioSource>();
    source->clip = &cry;
  }

  AudioClip cry;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, APlayIsRecordedWithItsVolumeAndEndsAfterTheClipsLength) {
  source->volume = 0.4f;
  source->Play();
  const auto plays = AudioEngine::CallsOf(AudioCall::Kind::PlayClip);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].name, "Cry");
  EXPECT_FLOAT_EQ(plays[0].value, 0.4f);
  EXPECT_EQ(plays[0].emitter.get(), source->gameObject());
  // 0.4 s, still inside the 0.5 s clip; the six frames after it bring the total to 0.52 s, just
  // past its end.
  Frames(20, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  Frames(6, 0.02f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioEngine::CallsOf(AudioCall::Kind::StopClip).empty());  // it ended by itself
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStopped) {
  source->loop = true;
  source->Play();
  // The call carries the loop setting in its state field.
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::PlayClip)[0].state, "loop");
  // 1.2 s, more than twice the clip's length.
  Frames(60, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(AudioEngine::CallsOf(AudioCall::Kind::StopClip).size(), 1u);
  source->Stop();  // not playing: nothing more
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::StopClip).size(), 1u);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  source->clip = nullptr;
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioEngine::CallsOf(AudioCall::Kind::PlayClip).empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "has no clip"), 1u);
}

TEST_F(AudioSourceTest, DisablingStopsIt) {
  source->Play();
  // No frame has run, so the clip cannot have ended by itself and the StopClip entry must come
  // from the deactivation.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::StopClip).size(), 1u);
}

}  // namespace

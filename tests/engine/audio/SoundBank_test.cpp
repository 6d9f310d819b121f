/*
 * Loads bank files from the sound fixtures, first through SoundBank::Load alone and then through
 * AudioEngine, which keeps the list of loaded banks and hands them to an attached mixer. The
 * engine logs a load request whether or not it succeeds, so the tests check the log and the list
 * of loaded banks separately.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SoundBankTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/sound");
  }
};

TEST_F(SoundBankTest, ABankFileNamesItsEventsAndItsSoundsAreDecodedToOneChannel) {
  const auto bank = SoundBank::Load("Stone.bnk");
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->name, "Stone.bnk");
  const SoundEvent* tone = bank->Find("stone_tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(bank->Find("whistle"), nullptr);
  EXPECT_EQ(tone->action, SoundEvent::Action::Play);
  ASSERT_NE(tone->clip, nullptr);
  // The clip keeps the file's rate. At 8000 Hz a 440 Hz period is about 18.2 samples, so a quarter
  // of it ends near sample 4.5 and sample 5 is a good one to compare.
  EXPECT_EQ(tone->clip->sampleRate, 8000);
  ASSERT_EQ(tone->clip->samples.size(), 400u);  // 400 stereo frames, one channel
  // A 440 Hz sine at about half scale: a quarter period in, near its peak.
  EXPECT_NEAR(tone->clip->samples[5], 16000.0f / 32768.0f * std::sin(2 * 3.14159265f * 440 * 5 / 8000), 1e-3f);
}

TEST_F(SoundBankTest, ABrokenBankDoesNotLoadAndSaysWhy) {
  struct Case {
    const char* bank;
    const char* why;
  };
  for (const Case c : {Case{"Missing.bnk", "cannot read"}, Case{"Garbled.bnk", "cannot read"},
                       Case{"BadAction.bnk", "unknown action \"Whistle\""},
                       Case{"MissingSound.bnk", "cannot open"}, Case{"NotAWav.bnk", "not a readable WAV"},
                       Case{"ZeroPitch.bnk", "pitch to 0"}, Case{"WrongKind.bnk", "fields that do not fit"}}) {
    LogCapture capture;
    // Fresh for each case, so the message of an earlier bank cannot satisfy a later one.
    std::string why;
    EXPECT_EQ(SoundBank::Load(c.bank, &why), nullptr) << c.bank;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.bank << ": " << why;
  }
}

TEST_F(SoundBankTest, TheAudioEngineCountsABankAsLoadedOnlyWhenItLoaded) {
  LogCapture capture;
  EXPECT_FALSE(AudioEngine::LoadBank("NotAWav.bnk"));
  EXPECT_EQ(capture.Count(LogLevel::Error, "Sound bank NotAWav.bnk did not load"), 1u);
  EXPECT_FALSE(AudioEngine::IsBankLoaded("NotAWav.bnk"));
  EXPECT_TRUE(AudioEngine::LoadBank("Stone.bnk"));
  EXPECT_TRUE(AudioEngine::LoadBank("Stone.bnk"));  // already loaded: stays as it is
  EXPECT_EQ(AudioEngine::loadedBanks(), std::vector<std::string>{"Stone.bnk"});
  // One failed request and two for Stone.bnk, though the second of those loaded nothing new.
  EXPECT_EQ(AudioEngine::CallsOf(AudioCall::Kind::LoadBank).size(), 3u);  // every request is in the log
  EXPECT_FALSE(AudioEngine::UnloadBank("NotAWav.bnk"));
}

TEST_F(SoundBankTest, AMixerAttachedLatePlaysTheBanksAlreadyLoadedAndForgetsUnloadedOnes) {
  ASSERT_TRUE(AudioEngine::LoadBank("Stone.bnk"));
  auto mixer = std::make_shared<AudioMixer>();
  AudioEngine::AttachMixer(mixer);
  // One bank is loaded before the mixer is attached and one after, so both ways for a bank to
  // reach the mixer are used.
  ASSERT_TRUE(AudioEngine::LoadBank("Tower.bnk"));
  GameObject* emitter = Make("Emitter");
  AudioEngine::PostEvent("stone_tone", emitter);
  AudioEngine::PostEvent("tower_tone", emitter);
  EXPECT_EQ(mixer->soundingEvents(), (std::vector<std::string>{"stone_tone", "tower_tone"}));
  // The sounds of the unloaded bank are gone without a Mix call, whereas StopAll below fades; that
  // is why a block is mixed before the voices are counted.
  AudioEngine::UnloadBank("Stone.bnk");
  EXPECT_EQ(mixer->soundingEvents(), std::vector<std::string>{"tower_tone"});
  AudioEngine::StopAll(emitter);
  std::vector<float> out(2 * 1024);
  mixer->Mix(out.data(), 1024);
  EXPECT_EQ(mixer->voiceCount(), 0);

  // Detached, nothing more reaches it; the stand-in goes on recording.
  AudioEngine::AttachMixer(nullptr);
  AudioEngine::PostEvent("tower_tone", emitter);
  EXPECT_EQ(mixer->voiceCount(), 0);
  // Two posts with the mixer attached and one after it was detached.
  EXPECT_EQ(AudioEngine::PostedEvents().size(), 3u);
}

}  // namespace

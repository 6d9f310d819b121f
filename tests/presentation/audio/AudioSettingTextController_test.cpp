/*
 * Checks the sound on/off toggle against the stored setting, the mute events it posts and the
 * analytics records it sends. The store is the shared truth: a toggle reads it when it starts,
 * writes it when inverted, and compares itself with it on later frames. A toggle that finds a
 * different value takes it over and announces the change from its own object, just as if it had
 * been pressed. Starting up announces nothing.
 */
#include "presentation/audio/AudioSettingTextController.h"

#include "core/startup/SceneStart.h"
#include "engine/storage/StoredSettings.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "presentation/audio/SoundTestSupport.h"

namespace sound_test {
namespace {

// Kept outside the provider because GameAnalytics takes ownership of that object. SetUp clears it,
// so records do not carry over between tests.
std::vector<std::vector<std::string>> g_muteRecords;

class RecordingAnalytics : public AnalyticsProvider {
 public:
  void StartSession(const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override {
    if (name == "AUDIOMUTESTATE") g_muteRecords.push_back(values);
  }
};

class AudioSettingTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    g_muteRecords.clear();
    GameAnalytics::SetProvider(std::make_unique<RecordingAnalytics>());
    Make("SceneAudio")->AddComponent<SceneAudio>();
  }
  AudioSettingTextController* MakeToggle(const std::string& name = "AudioToggle") {
    auto* toggle = MakeInActiveScene(name)->AddComponent<AudioSettingTextController>();
    toggle->textIdOn = "SETTINGS_AUDIO_ON";
    toggle->textIdOff = "SETTINGS_AUDIO_OFF";
    return toggle;
  }
  // The mute and unmute events posted, each with the object it was posted on.
  static std::vector<std::pair<std::string, const Object*>> MutePosts() {
    std::vector<std::pair<std::string, const Object*>> posts;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent))
      if (call.name == "game_all_mute" || call.name == "game_all_unmute") posts.emplace_back(call.name, call.emitter.get());
    return posts;
  }
};

TEST_F(AudioSettingTest, TheToggleStartsFromTheStoredSettingAndFlipsStoresAndAnnouncesIt) {
  struct Case {
    int stored;  // -1: nothing stored
    bool on;
  };
  // Only a stored 1 or a missing value means on; another number, such as 7, reads as off.
  for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, false}}) {
    StoredSettings::DeleteAll();
    if (c.stored >= 0) StoredSettings::SetInt("AudioOn", c.stored);
    AudioSettingTextController* toggle = MakeToggle();
    Frame();
    EXPECT_EQ(toggle->audioOn, c.on) << c.stored;
    EXPECT_TRUE(MutePosts().empty()) << c.stored;  // starting announces nothing
    // A toggle left alive would follow the next case's change to the store and announce it, which
    // would break the check for no posts.
    DestroyImmediate(toggle->gameObject());
  }

  StoredSettings::DeleteAll();
  AudioSettingTextController* toggle = MakeToggle();
  Frame();
  toggle->InvertAudioSettings();
  EXPECT_FALSE(toggle->audioOn);
  EXPECT_EQ(StoredSettings::GetInt("AudioOn", -1), 0);
  toggle->InvertAudioSettings();
  EXPECT_TRUE(toggle->audioOn);
  EXPECT_EQ(StoredSettings::GetInt("AudioOn", -1), 1);
  // The extra frames give a toggle that disagreed with its own stored value the chance to post
  // again; the exact list below rules that out.
  Frames(3);
  using Posts = std::vector<std::pair<std::string, const Object*>>;
  EXPECT_EQ(MutePosts(), (Posts{{"game_all_mute", toggle->gameObject()}, {"game_all_unmute", toggle->gameObject()}}));
  EXPECT_EQ(g_muteRecords, (std::vector<std::vector<std::string>>{{"IsAudioOn", "False"}, {"IsAudioOn", "True"}}));
}

TEST_F(AudioSettingTest, ASecondToggleTakesOverWhatTheFirstStoredAsIfToggledIntoIt) {
  AudioSettingTextController* first = MakeToggle("First");
  AudioSettingTextController* second = MakeToggle("Second");
  Frame();
  first->InvertAudioSettings();
  // The second toggle is not told of the change; it notices the differing store during this frame.
  Frame();
  EXPECT_FALSE(first->audioOn);
  EXPECT_FALSE(second->audioOn);
  EXPECT_EQ(StoredSettings::GetInt("AudioOn", -1), 0);
  using Posts = std::vector<std::pair<std::string, const Object*>>;
  EXPECT_EQ(MutePosts(), (Posts{{"game_all_mute", first->gameObject()}, {"game_all_mute", second->gameObject()}}));
  EXPECT_EQ(g_muteRecords.size(), 2u);

  // Clearing the settings reads as sound on again: both toggles follow and announce it.
  StoredSettings::DeleteAll();
  Frame();
  EXPECT_TRUE(first->audioOn);
  EXPECT_TRUE(second->audioOn);
  // The setting was deleted, so the 1 read here was written back by a toggle while it followed the
  // change.
  EXPECT_EQ(StoredSettings::GetInt("AudioOn", -1), 1);
  // Two mutes from before and one unmute from each toggle now.
  EXPECT_EQ(MutePosts().size(), 4u);
  Frames(3);
  EXPECT_EQ(MutePosts().size(), 4u);  // nothing more while they agree
}

TEST_F(AudioSettingTest, TheSettingOutlivesARestartAndEveryNewSceneStartsMuted) {
  AudioSettingTextController* toggle = MakeToggle();
  Frame();
  toggle->InvertAudioSettings();
  ASSERT_TRUE(StoredSettings::Save());  // what losing focus or quitting does
  StoredSettings::Unload();             // a new run reads the store from its file
  ResetRunState();

  Enter("Scenes/Tower_1");
  const AudioSettingTextController* afterRestart = MakeToggle();
  Frame();
  EXPECT_FALSE(afterRestart->audioOn);
  const auto posts = MutePosts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().first, "game_all_mute");  // the scene start restored the stored state
  // The emitter tells the two sources apart: a toggle would have posted on its own object, so this
  // mute came from the scene's sound component.
  EXPECT_EQ(posts.back().second, SceneAudio::Instance()->gameObject());
}

}  // namespace
}  // namespace sound_test

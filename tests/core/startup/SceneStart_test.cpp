#include <algorithm>

#include "core/flow/FlowTestSupport.h"
#include "core/startup/SceneStart.h"
#include "engine/storage/StoredSettings.h"

namespace flow_test {
namespace {

class SceneStartTest : public FlowTest {
 protected:
  bool Posted(const std::string& event) const {
    const auto events = AudioEngine::PostedEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

TEST_F(SceneStartTest, TheStoredMuteStateIsRestoredOnEveryScene) {
  struct Case {
    int stored;  // -1: no value
    const char* event;
  };
  for (const Case c : {Case{-1, "game_all_unmute"}, Case{1, "game_all_unmute"}, Case{0, "game_all_mute"}}) {
    AudioEngine::Reset();
    if (c.stored >= 0) StoredSettings::SetInt("AudioOn", c.stored);
    GameObject* object = Make("Scene");
    object->AddComponent<SceneAudio>();
    object->AddComponent<SceneStart>();
    Frame();
    EXPECT_TRUE(Posted(c.event)) << c.stored;
    EXPECT_FALSE(Posted(c.stored == 0 ? "game_all_unmute" : "game_all_mute")) << c.stored;
    DestroyImmediate(object);
    StoredSettings::DeleteAll();
  }
}

TEST_F(SceneStartTest, TheFirstFrameSetsThePostTitleMarkBeforeTheResumeAndTheFlow) {
  std::vector<std::string> order;
  bool markSeenByLoad = false;
  SceneResume::load = [&] {
    order.push_back("load");
    markSeenByLoad = SceneResume::needsToPlayPostTitleSequence;
    return true;  // a resume was applied
  };
  SceneResume::needsToPlayPostTitleSequence = false;
  Enter("Scenes/Level1_1");
  EXPECT_EQ(order, std::vector<std::string>{"load"});
  EXPECT_TRUE(markSeenByLoad);                              // the first scene of its level
  EXPECT_FALSE(SceneResume::needsToPlayPostTitleSequence);  // cleared by the applied resume
  EXPECT_EQ(DisplaySettings::targetFrameRate, 60);

  SceneResume::load = [&] {
    markSeenByLoad = SceneResume::needsToPlayPostTitleSequence;
    return false;
  };
  Enter("Scenes/Level1_2");
  EXPECT_FALSE(markSeenByLoad);  // not the first scene of its level
  Enter("Scenes/FrontEnd");
  EXPECT_TRUE(markSeenByLoad);  // in no level
  Frames(3);
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(SceneStartTest, TheResumeFileIsWrittenWhenFocusIsLostOrTheApplicationQuits) {
  int saves = 0;
  SceneResume::save = [&] { ++saves; };
  Make("Scene")->AddComponent<SceneStart>();
  Frame();
  runtime().SendApplicationFocus(true);
  EXPECT_EQ(saves, 0);
  runtime().SendApplicationFocus(false);
  EXPECT_EQ(saves, 1);
  runtime().SendApplicationQuit();
  EXPECT_EQ(saves, 2);
}

}  // namespace
}  // namespace flow_test

/*
 * Checks what entering a scene does at its start: the stored sound setting is turned into an audio
 * event, and a flag is set that tells whether the post-title scripts play. Each test loops over a
 * table of cases and resets the shared static state between them, so no case passes on the result
 * of the one before.
 */
#include <algorithm>

#include "core/flow/FlowTestSupport.h"
#include "core/startup/SceneStart.h"
#include "engine/storage/StoredSettings.h"

namespace flow_test {
namespace {

class SceneStartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
  }
  bool Posted(const std::string& event) const {
    const auto events = AudioEngine::PostedEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  void Enter(const std::string& path) { flow.Enter(path); }

  FlowRun flow{world};
};

TEST_F(SceneStartTest, TheStoredMuteStateIsRestoredOnEveryScene) {
  struct Case {
    int stored;  // -1: no value
    const char* event;
  };
  // Without a stored value the sound counts as on, just as with 1; only a stored 0 mutes.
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
    // Removes the stored value so that it cannot reach the next case.
    StoredSettings::DeleteAll();
  }
}

// Scenes with a save service and a resume file are in the save service's tests.
TEST_F(SceneStartTest, TheFirstFrameMarksWhetherThePostTitleScriptsPlay) {
  struct Case {
    const char* scene;
    bool mark;
  };
  for (const Case c : {Case{"Scenes/Level1_1", true}, Case{"Scenes/Level1_2", false}, Case{"Scenes/FrontEnd", true}}) {
    // Preset to the opposite of the expected value, so the check fails unless entering the scene
    // writes the flag.
    SaveService::needsToPlayPostTitleSequence = !c.mark;
    Enter(c.scene);
    EXPECT_EQ(SaveService::needsToPlayPostTitleSequence, c.mark) << c.scene;  // first of its level, or in none
  }
  EXPECT_EQ(DisplaySettings::targetFrameRate, 60);
}

}  // namespace
}  // namespace flow_test

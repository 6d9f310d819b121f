#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "core/progress/PlayerProgressService.h"
#include "core/startup/RunState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/ContentRoot.h"
#include "platform/services/analytics/TimeTracker.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"
#include "support/TempDataRoot.h"

namespace sound_test {

// A run over tests/fixtures/sound: a Tower level of four scenes with audio event links, a Garden level, a
// front end, and the banks their scenes need; an empty data root.
class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/sound");
  }

  static std::string ActiveScene() {
    Scene* active = SceneManager::GetActiveScene();
    return active != nullptr ? active->path() : "";
  }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && ActiveScene() != path; ++i) Frame();
    return ActiveScene() == path;
  }
  // Loads a fixture scene and runs its first frame.
  void Enter(const std::string& path) {
    ASSERT_TRUE(SceneManager::LoadScene(path));
    Frames(2);
    ASSERT_EQ(ActiveScene(), path);
  }
  // In the active scene: the test's own until a fixture scene has loaded in its place.
  static GameObject* MakeInActiveScene(const std::string& name) {
    return GameObject::Create(name, SceneManager::GetActiveScene());
  }
  // The kept progress service start-up would build.
  PlayerProgressService* AddProgress() {
    GameObject* global = MakeInActiveScene("GlobalComponents");
    global->AddComponent<TimeTracker>();
    auto* progress = global->AddComponent<PlayerProgressService>();
    DontDestroyOnLoad(global);
    return progress;
  }
  static std::vector<std::string> Posted() { return AudioEngine::PostedEvents(); }
  static bool WasPosted(const std::string& event) {
    const auto events = Posted();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Names of the calls of one kind, in order.
  static std::vector<std::string> Names(AudioCall::Kind kind) {
    std::vector<std::string> names;
    for (const AudioCall& call : AudioEngine::CallsOf(kind)) names.push_back(call.name);
    return names;
  }

  TempDataRoot dataRoot;
};

}  // namespace sound_test

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/cloud/SocialGamingNetwork.h"
#include "core/ContentTypes.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LoadingScene.h"
#include "core/progress/PlayerProgressService.h"
#include "core/save/SaveService.h"
#include "core/startup/DisplaySettings.h"
#include "core/startup/GameStart.h"
#include "core/startup/RunState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/ContentRoot.h"
#include "engine/video/VideoPlayer.h"
#include "frontend/mandala/MandalaController.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/cloud/QuarnAdapter.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/audio/SceneAudio.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace flow_test {

// The analytics events posted, for reading back.
struct PostedEvent {
  std::string name;
  std::vector<std::string> values;
  std::string Value(const std::string& key) const {
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
      if (values[i] == key) return values[i + 1];
    return "<missing>";
  }
};
inline std::vector<PostedEvent> g_events;

class RecordingAnalytics : public AnalyticsProvider {
 public:
  void StartSession(const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string& name) override { g_events.push_back({name, {}}); }
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override {
    g_events.push_back({name, values});
  }
};

// A fresh run over the flow fixtures: an empty data root and the content root of tests/fixtures/flow (the test
// program puts every process-wide flag back at its start value around each test).
class FlowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/flow");
    StreamingAssets::SetPath((dataRoot.path() / "streaming").string());
    g_events.clear();
    GameAnalytics::SetProvider(std::make_unique<RecordingAnalytics>());
  }
  void TearDown() override {
    // Kept services save as they go; they must do it into this test's data root.
    EngineTest::TearDown();
  }

  std::string ActiveScene() const {
    Scene* active = SceneManager::GetActiveScene();
    return active != nullptr ? active->path() : "";
  }
  // Steps frames of 1/60 s until the condition holds; false after maxFrames.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) {
    return RunUntil([&] { return ActiveScene() == path; }, maxFrames);
  }
  std::string PersistentFile(const std::string& name) const { return ReadFile(DataRoot::persistentDataPath() / name); }
  bool PersistentFileExists(const std::string& name) const {
    return std::filesystem::exists(DataRoot::persistentDataPath() / name);
  }
  // The kept services start-up would build, without running start-up.
  PlayerProgressService* AddGlobalServices() {
    GameObject* global = Make("GlobalComponents");
    global->AddComponent<TimeTracker>();
    global->AddComponent<CloudStoragePluginCallbacks>();
    global->AddComponent<SocialGamingNetwork>();
    auto* progress = global->AddComponent<PlayerProgressService>();
    DontDestroyOnLoad(global);
    return progress;
  }
  // Loads a fixture scene and runs its first frame.
  void Enter(const std::string& path) {
    ASSERT_TRUE(SceneManager::LoadScene(path));
    Frames(2);
    ASSERT_EQ(ActiveScene(), path);
  }
  static LevelMap* Map() { return Assets::Load<LevelMap>("Levels/LevelMap"); }
  static SceneList* List(const std::string& name) { return Assets::Load<SceneList>("Levels/" + name); }

  TempDataRoot dataRoot;
};

}  // namespace flow_test

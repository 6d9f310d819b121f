// Every level of the level map played in order from a fresh data folder, the first from start-up and each
// next one through the wheel, with the input script that solves it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameSession.h"
#include "core/levels/LevelMap.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/input/InputScript.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "movers/mover/Mover.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

// A level joins by its entry in the level map and one row here. A script's frames count from its own run,
// in which the level's first scene came in at the end of `opensOn` (1 for a level opened straight away,
// as its own test does).
struct Solution {
  const char* level;
  const char* script;
  int opensOn;
};
const Solution kSolutions[] = {
    {"Levels/Level1", "Input/FirstLevel.input.json", 95},
    {"Levels/Level4", "Input/Level4.input.json", 1},
    {"Levels/Level6", "Input/Level6.input.json", 1},
    {"Levels/Level7", "Input/Level7.input.json", 1},
    {"Levels/Level8", "Input/Level8.input.json", 1},
    {"Levels/Level11", "Input/Level11.input.json", 1},
    {"Levels/Level13", "Input/Level13.input.json", 1},
    {"Levels/Ending", "Input/Ending.input.json", 1},
};

constexpr int kFramesPerLevel = 3000;

std::string ActivePath() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active != nullptr ? active->path() : std::string();
}

TEST(EveryLevel, EachIsPlayedInMapOrderThroughTheWheelAndAllEndComplete) {
  TempDataRoot data;
  const Options options = HeadlessLevelOptions(data, "", -1);
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  session.pipeline().SetPassEnabled(false);  // nothing here reads the frames

  const auto* map = engine::Assets::Load<LevelMap>("Levels/LevelMap");
  ASSERT_NE(map, nullptr);
  std::vector<const Solution*> plays;
  std::vector<std::string> names;
  for (const auto& list : map->sceneLists) {
    ASSERT_NE(list.get(), nullptr);
    const Solution* found = nullptr;
    for (const Solution& row : kSolutions)
      if (list->path == row.level) found = &row;
    ASSERT_NE(found, nullptr) << list->path << " is on the map without a solution here";
    plays.push_back(found);
    names.push_back(list->levelName());
  }

  std::optional<engine::InputScript> script;
  int offset = 0;
  std::size_t next = 0;  // the level to play next
  bool tapped = false;   // the wheel was tapped for it
  engine::LogCapture log;
  const int limit = kFramesPerLevel * static_cast<int>(plays.size());
  while (session.frame() < limit) {
    if (script) script->Feed(session.frame() + 1 - offset);
    session.Step(1.0f / 60.0f);
    const std::string path = ActivePath();
    if (next < plays.size()) {
      const SceneList* level = map->sceneLists[next].get();
      if (!level->scenes.empty() && path == level->scenes.front()) {
        std::string why;
        const std::string file = std::string(BRISEL_CONTENT_DIR) + "/" + plays[next]->script;
        script = engine::InputScript::Load(file, &why);
        ASSERT_TRUE(script) << why;
        offset = session.frame() - plays[next]->opensOn;
        ++next;
        tapped = false;
        continue;
      }
    }
    if (path != "Scenes/FrontEnd" || tapped) continue;
    script.reset();  // the level's script is done
    if (next == plays.size()) break;
    // Back on the wheel: once it has turned to the level just unlocked, tap it.
    const auto* wheel = engine::FindObjectOfType<LevelSelectMandalaController>();
    ASSERT_NE(wheel, nullptr);
    if (wheel->buttons().empty()) continue;  // it lays itself out on its first frame
    const LevelSelectMandalaButton* button = nullptr;
    for (const auto& candidate : wheel->buttons())
      if (candidate->levelName() == names[next]) button = candidate.get();
    ASSERT_NE(button, nullptr) << names[next] << " has no button";
    const Mover* scroll = wheel->wheelController.scrollMover.get();
    const bool settled =
        button->hasShownUnlock() && scroll != nullptr &&
        std::abs(scroll->motionInfo.CurrentDisplacement - wheel->wheelController.GetFaceScroll(*button->face)) < 1e-3f;
    if (settled) {
      std::string why;
      script = engine::InputScript::Parse(R"({"events": [{"frame": 1, "tap": [540, 960]}]})", &why);
      offset = session.frame();
      tapped = true;
    }
  }
  ASSERT_EQ(next, plays.size()) << "reached " << next << " of the levels by frame " << session.frame();
  EXPECT_EQ(ActivePath(), "Scenes/FrontEnd");
  session.Quit();

  const std::string progress = ReadProgress(data);
  std::string completed = R"("completedLevels":[)";
  for (std::size_t i = 0; i < names.size(); ++i) completed += (i ? ",\"" : "\"") + names[i] + "\"";
  completed += "]";
  EXPECT_NE(progress.find(completed), std::string::npos) << progress;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace

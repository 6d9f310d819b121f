// The headless demo that scripts/play runs: the first level from a fresh start, back on the wheel, the wheel
// turned back and forth by drags, and the second level started from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "movers/mover/Mover.h"
#include "support/TempDataRoot.h"

namespace {

TEST(Demo, PlaysTheFirstLevelTurnsTheWheelToTheSecondAndStartsIt) {
  TempDataRoot data;
  Options options;
  options.contentDir = BRISEL_CONTENT_DIR;
  options.dataDir = data.path().string();
  options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/Demo.input.json";
  options.headless = true;
  options.frames = 1440;  // as scripts/play runs it
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;

  std::vector<std::string> scenes;  // the scenes in the order they came in, loading screens left out
  std::vector<float> turns;         // the wheel's scroll each time it came to rest on a notch
  float last = -1.0f;
  session.SetFrameObserver([&](int) {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    const std::string path = active != nullptr ? active->path() : "";
    if (path != "Scenes/Loading" && (scenes.empty() || scenes.back() != path)) scenes.push_back(path);
    const auto* wheel = engine::FindObjectOfType<LevelSelectMandalaController>();
    const Mover* scroll = wheel != nullptr ? wheel->wheelController.scrollMover.get() : nullptr;
    if (scroll == nullptr || scroll->IsMoving()) return;
    const float at = scroll->motionInfo.CurrentDisplacement;
    const float notch = scroll->limits.notchSeparation;
    if (std::abs(at - notch * std::round(at / notch)) < 1e-3f && std::abs(at - last) > 1e-3f) {
      turns.push_back(at);
      last = at;
    }
  });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

  const std::vector<std::string> expected = {"Scenes/Start", "Scenes/Level1_1", "Scenes/FrontEnd", "Scenes/Level4_1"};
  EXPECT_EQ(std::vector<std::string>(scenes.begin() + (scenes.front().empty() ? 1 : 0), scenes.end()), expected);
  // The wheel rests on the first level, eases on to the second, is dragged back and forward again.
  EXPECT_EQ(turns, (std::vector<float>{0.0f, 11.0f, 0.0f, 11.0f}));
}

}  // namespace

// Which level the wheel opens on, from the progress it finds when the front end starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "core/RunFlags.h"
#include "core/flow/GameFlowService.h"
#include "core/progress/PlayerProgressService.h"
#include "core/services/FinalUpdateService.h"
#include "engine/content/Assets.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "logic/SequencerService.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"
#include "support/TempDataRoot.h"

namespace {

// Three main levels L1 to L3 on faces 0 to 2 after two blank faces, and an additional level "Extra".
struct StartupKit {
  LevelSelectMandalaController* controller = nullptr;
  Mover* scroll = nullptr;
  PlayerProgressService* progress = nullptr;

  // Builds the level map first, then the services that refer to it, then the wheel. It runs no
  // frame, so progress can still be filled in before start-up reads it.
  void Build(TestScene& world) {
    RegisterContentTypes();
    auto map = std::make_unique<LevelMap>();
    for (const char* name : {"L1", "L2", "L3", "Extra"}) {
      auto list = std::make_unique<SceneList>();
      list->name = name;
      list->scenes = {std::string("Scenes/") + name};
      // The asset store takes over the list, so the raw pointer it returns is kept for the map.
      // "Extra" goes to the additional lists and gets no button on the wheel.
      SceneList* added = static_cast<SceneList*>(Assets::Add(std::string("Levels/") + name, std::move(list)));
      (std::string(name) == "Extra" ? map->_additionalSceneLists : map->sceneLists).emplace_back(added);
    }
    auto* levelMap = static_cast<LevelMap*>(Assets::Add("Levels/TestMap", std::move(map)));
    GameObject* services = world.Make("Services");
    services->AddComponent<FinalUpdateService>()->active = false;
    services->AddComponent<GameLogic::SequencerService>();
    services->AddComponent<GameFlowService>()->levelMap = levelMap;
    progress = world.Make("GlobalComponents")->AddComponent<PlayerProgressService>();
    GameObject* wheel = world.Make("Wheel");
    controller = wheel->AddComponent<LevelSelectMandalaController>();
    scroll = world.Make("Scroll", wheel)->AddComponent<Mover>();
    // Wide enough for each level's notch, and a known value to compare with when start-up leaves
    // the limit alone.
    scroll->limits.maxDisplacement = 100.0f;
    controller->wheelController.scrollMover = scroll;
    GameObject* prism = world.Make("Prism", wheel);
    for (int i = 0; i < 5; ++i) {
      auto* face = world.Make("Face" + std::to_string(i), prism)->AddComponent<LevelSelectWheelFace>();
      controller->wheelController.beforeSplitFaces.emplace_back(face);
      // The first two faces stay blank, without a button.
      if (i < 2) continue;
      auto* button =
          world.Make("Button" + std::to_string(i), face->gameObject())->AddComponent<LevelSelectMandalaButton>();
      button->face = face;
      // Faces 2, 3 and 4 take main levels 0, 1 and 2, so L1 is on the third face.
      button->level = levelMap->sceneLists[static_cast<std::size_t>(i - 2)].get();
    }
  }
  // Gives the scroll as a whole notch, counted from L1 at 0. Adding 0.5 before the cast rounds to
  // the nearest, so 0.999 notches reads as 1 and not 0; this holds for scrolls of zero or more.
  int Notch() const {
    return static_cast<int>(scroll->motionInfo.CurrentDisplacement / scroll->limits.notchSeparation + 0.5f);
  }
};

class WheelStartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // No frame follows here: the wheel picks its level on the first one, and each test must write
    // its progress before that.
    kit.Build(world);
  }
  TempDataRoot data;
  StartupKit kit;
};

TEST_F(WheelStartupTest, ItOpensOnTheLevelTheProgressPointsAt) {
  struct Case {
    const char* name;
    std::string lastCompleted, current, lastUnlocked;
    std::vector<std::string> completed, unlocked;
    int notch;
  };
  // Notches 0, 1 and 2 stand for L1, L2 and L3. In the fourth case the player left L3, but the
  // later of L1 (completed) and L2 (unlocked) is L2, so the wheel opens on 1 and not 2. In the
  // last one "Extra" has no button, so the unlocked L3 gives 2.
  const std::vector<Case> cases = {
      {"first start: the first level", "", "", "", {}, {}, 0},
      {"just completed L1: on L1, its completion to come", "L1", "", "L2", {"L1"}, {"L2"}, 0},
      {"L2 already complete: on the last unlocked", "L1", "", "L2", {"L1", "L2"}, {"L2"}, 1},
      {"left part-way: the later of last completed and last unlocked", "L1", "L3", "L2", {"L1"}, {"L2", "L3"}, 1},
      {"left part-way with neither name on a button: the left level", "", "L2", "", {}, {"L2"}, 1},
      {"left an additional level: the last unlocked instead", "", "Extra", "L3", {}, {"L2", "L3"}, 2},
  };
  for (const Case& c : cases) {
    // Start-up happens once for a wheel, so each case needs a new world. The kit is reset with it,
    // as its pointers belong to the old one.
    world.Renew();
    kit = StartupKit();
    kit.Build(world);
    kit.progress->lastCompletedLevel = c.lastCompleted;
    kit.progress->currentLevel = c.current;
    kit.progress->lastUnlockedLevel = c.lastUnlocked;
    kit.progress->completedLevels = c.completed;
    kit.progress->unlockedLevels = c.unlocked;
    // Capturing starts before the frame, because the message is logged during start-up.
    LogCapture log;
    Frame();
    EXPECT_EQ(kit.Notch(), c.notch) << c.name;
    // The message is expected only when all three names are empty. The second case also opens on
    // notch 0 but must not log it, which tells a first start from a return to L1.
    EXPECT_EQ(log.Contains("wheelController 0"), c.current.empty() && c.lastCompleted.empty() && c.lastUnlocked.empty())
        << c.name;
  }
}

TEST_F(WheelStartupTest, StartUpClearsTheFastForwardFlagRatherThanRestoringIt) {
  ScopedFastForward fastForward;
  Frame();
  // The scope that raised the flag is still open, so only start-up can have lowered it.
  EXPECT_FALSE(RunFlags::FASTFORWARD);
  // With no level unlocked yet the scroll keeps its authored limit.
  EXPECT_FLOAT_EQ(kit.scroll->limits.maxDisplacement, 100.0f);
}

TEST_F(WheelStartupTest, TheWheelTurnsUpToTheFurthestUnlockedLevelAndTwoUnitsBeyond) {
  kit.progress->unlockedLevels = {"L2"};
  auto* end = world.Make("End", kit.controller->gameObject())->AddComponent<LevelSelectWheelFace>();
  // The end blank must be listed before the frame, since start-up orders the faces.
  kit.controller->wheelController.endBlankFaces = {end};
  Frame();
  // L2 is the furthest unlocked level, one notch from L1, so the limit is 1 * notchSeparation + 2.
  EXPECT_FLOAT_EQ(kit.scroll->limits.maxDisplacement, kit.scroll->limits.notchSeparation + 2.0f);
  // Levels beyond the furthest unlocked one stand after the belt's end.
  const auto& order = kit.controller->wheelController.orderedFaces;
  // The five faces and the end blank make six slots: L2 at index 3, the end blank at 4, and the
  // locked L3 pushed behind it to 5.
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[4].get(), end);
  EXPECT_EQ(kit.controller->GetButtonForFace(order[3].get())->levelName(), "L2");
  EXPECT_EQ(kit.controller->GetButtonForFace(order[5].get())->levelName(), "L3");
}

}  // namespace

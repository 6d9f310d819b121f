// The front end's wheel opened on a data folder holding a given progress: how it lays the levels out, plays
// a completion just earned, turns under a drag and answers a tap on the centred level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameSession.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "movers/mover/Mover.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "platform/services/analytics/LoggingAnalyticsProvider.h"
#include "support/TempDataRoot.h"

namespace {

constexpr const char* kFrontEnd = "Scenes/FrontEnd";
constexpr float kNotch = 11.0f;

std::string ActivePath() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active != nullptr ? active->path() : std::string();
}

// One run of the game opened on the front end; each fixture owns one.
struct FrontEndRun {
  // Opens the front end straight away on a data folder holding this progress ("" for none).
  void Open(const std::string& progressJson) {
    if (!progressJson.empty()) {
      std::filesystem::create_directories(data.path() / "persistent");
      std::ofstream(data.path() / "persistent" / PlayerProgressService::FILE_NAME) << progressJson;
    }
    Options options;
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.headless = true;
    std::string error;
    ASSERT_TRUE(session.Open(options, error)) << error;
    session.pipeline().SetPassEnabled(false);  // nothing here reads the frames
    // Start-up, which keeps the progress service, is skipped: the front end is opened straight away.
    engine::GameObject* global = engine::GameObject::Create("GlobalComponents");
    global->AddComponent<PlayerProgressService>();
    engine::DontDestroyOnLoad(global);
    ASSERT_TRUE(engine::SceneManager::LoadScene(kFrontEnd));
    // The scene comes in at the end of the first frame and starts in the second.
    session.Step(1.0f / 60.0f);
    session.Step(1.0f / 60.0f);
    ASSERT_EQ(ActivePath(), kFrontEnd);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (_script) _script->Feed(session.frame() + 1 - _scriptStart);
      session.Step(1.0f / 60.0f);
    }
  }
  // Plays the script's events from the next frame on.
  void Play(const std::string& text) {
    std::string why;
    _script = engine::InputScript::Parse(text, &why);
    ASSERT_TRUE(_script) << why;
    _scriptStart = session.frame();
  }
  void TapCentre() {
    Play(R"({"events": [{"frame": 1, "tap": [540, 960]}]})");
    Frames(3);
  }

  LevelSelectMandalaController* Wheel() const { return engine::FindObjectOfType<LevelSelectMandalaController>(); }
  LevelSelectMandalaButton* Button(const std::string& level) const {
    for (const auto& button : Wheel()->buttons())
      if (button->levelName() == level) return button.get();
    return nullptr;
  }
  float Scroll() const { return Wheel()->wheelController.scrollMover->motionInfo.CurrentDisplacement; }
  static bool Shown(engine::Component* button, const char* child) {
    const engine::Transform* found = button->transform()->Find(child);
    return found != nullptr && found->gameObject()->activeSelf();
  }

  TempDataRoot data;
  GameSession session;
  std::optional<engine::InputScript> _script;
  int _scriptStart = 0;
};

class WheelFrontEnd : public ::testing::Test {
 protected:
  FrontEndRun run;
};

TEST_F(WheelFrontEnd, FreshProgressShowsTheFirstLevelOpenAndTheRestLockedInMapOrder) {
  engine::LogCapture log;
  run.Open("");
  run.Frames(5);
  LevelSelectMandalaController* wheel = run.Wheel();
  ASSERT_NE(wheel, nullptr);
  ASSERT_GE(wheel->buttons().size(), 2u);
  EXPECT_EQ(wheel->buttons()[0]->levelName(), "Level1");
  EXPECT_EQ(wheel->buttons()[1]->levelName(), "Level4");
  EXPECT_EQ(wheel->buttons()[0]->nextButton.get(), wheel->buttons()[1].get());
  EXPECT_EQ(wheel->buttons().back()->nextButton.get(), nullptr);
  // Only the first level's cover is lifted; nothing is complete; the wheel rests on the first level.
  EXPECT_FALSE(run.Shown(wheel->buttons()[0].get(), "Lock"));
  for (std::size_t i = 1; i < wheel->buttons().size(); ++i)
    EXPECT_TRUE(run.Shown(wheel->buttons()[i].get(), "Lock")) << i;
  for (const auto& button : wheel->buttons()) EXPECT_FALSE(run.Shown(button.get(), "Seal"));
  EXPECT_FLOAT_EQ(run.Scroll(), 0.0f);
  EXPECT_FLOAT_EQ(wheel->wheelController.scrollMover->limits.maxDisplacement, 2.0f);
  EXPECT_TRUE(log.Contains("wheelController 0"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();
  // Every level has its miniature on its face.
  for (const auto& button : wheel->buttons())
    EXPECT_NE(button->transform()->Find("Diorama")->childCount(), 0) << button->levelName();
}

TEST_F(WheelFrontEnd, AFreshCompletionPlaysAfterTheIntroThenEasesToTheNextLevelAndUnlocksIt) {
  run.Open(R"({"lastCompletedLevel":"Level1","currentLevel":"","lastUnlockedLevel":"Level4",)"
           R"("completedLevels":["Level1"],"unlockedLevels":["Level4"],"levelsInProgress":[]})");
  LevelSelectMandalaButton* first = run.Button("Level1");
  LevelSelectMandalaButton* second = run.Button("Level4");
  ASSERT_TRUE(first && second);
  // It opens on the level just completed; with no intro to wait for, the completion plays at once and the
  // wheel starts easing to the next level, which is still covered.
  EXPECT_TRUE(run.Shown(first, "Seal"));
  EXPECT_TRUE(run.Shown(second, "Lock"));
  EXPECT_FALSE(second->hasShownUnlock());
  run.Frames(30);
  EXPECT_GT(run.Scroll(), 0.5f);
  EXPECT_LT(run.Scroll(), kNotch - 0.5f);  // easing, not jumped
  EXPECT_TRUE(run.Shown(second, "Lock"));
  run.Frames(120);
  EXPECT_NEAR(run.Scroll(), kNotch, 1e-3f);
  EXPECT_FALSE(run.Shown(second, "Lock"));
  EXPECT_TRUE(second->hasShownUnlock());
  EXPECT_NEAR(run.Wheel()->wheelController.scrollMover->limits.maxDisplacement, kNotch + 2.0f, 1e-3f);
  EXPECT_TRUE(second->Enabled());
  EXPECT_FALSE(first->Enabled());
}

TEST_F(WheelFrontEnd, CompletedLevelsShowAtOnceWhenNothingWasJustEarned) {
  // The level after the last completed one is complete already: no completion plays.
  run.Open(R"({"lastCompletedLevel":"Level1","currentLevel":"","lastUnlockedLevel":"Level4",)"
           R"("completedLevels":["Level4","Level1"],"unlockedLevels":["Level4"],"levelsInProgress":[]})");
  LevelSelectMandalaButton* second = run.Button("Level4");
  ASSERT_NE(second, nullptr);

  EXPECT_TRUE(run.Shown(run.Button("Level1"), "Seal"));
  EXPECT_TRUE(run.Shown(second, "Seal"));
  EXPECT_FALSE(run.Shown(second, "Lock"));
  // The last unlocked level's button comes later, so the wheel starts there.
  EXPECT_NEAR(run.Scroll(), kNotch, 1e-3f);
  run.Frames(60);
  EXPECT_NEAR(run.Scroll(), kNotch, 1e-3f);
}

TEST_F(WheelFrontEnd, ADragTurnsTheWheelANotchAndATapOnTheCentredLevelStartsIt) {
  run.Open(R"({"lastCompletedLevel":"Level1","currentLevel":"","lastUnlockedLevel":"Level4",)"
           R"("completedLevels":["Level4","Level1"],"unlockedLevels":["Level4"],"levelsInProgress":[]})");
  ASSERT_NEAR(run.Scroll(), kNotch, 1e-3f);
  // Dragging down brings the level above back to the front; it snaps to its notch.
  run.Play(R"({"events": [{"frame": 1, "drag": {"from": [540, 1500], "to": [540, 480], "frames": 30}}]})");
  run.Frames(120);
  EXPECT_NEAR(run.Scroll(), 0.0f, 1e-3f);
  // A tap on a face that is not centred does nothing; on the centred one it starts that level.
  run.TapCentre();
  run.Frames(2);
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->currentLevel, "Level1");
  run.Frames(120);
  EXPECT_EQ(ActivePath(), "Scenes/Level1_1");
}

TEST_F(WheelFrontEnd, AnOffCentreFaceTakesNoTap) {
  run.Open(R"({"lastCompletedLevel":"Level1","currentLevel":"","lastUnlockedLevel":"Level4",)"
           R"("completedLevels":["Level4","Level1"],"unlockedLevels":["Level4"],"levelsInProgress":[]})");
  // A quarter of a notch off: the face is still near the middle of the screen but not centred.
  run.Wheel()->wheelController.scrollMover->translator.SetDisplacement(kNotch * 0.75f);
  EXPECT_FALSE(run.Button("Level4")->Enabled());
  EXPECT_FALSE(run.Button("Level1")->Enabled());
  run.Wheel()->wheelController.scrollMover->translator.SetDisplacement(kNotch * 0.85f);
  EXPECT_TRUE(run.Button("Level4")->Enabled());
}

// A level left part-way offers the resume menu; each choice posts its record and leaves through the flow.
struct ResumeCase {
  const char* name;
  const char* behaviour;  // the controller's resume setting
  bool withRecord;
  bool menuOpens;
  const char* choice;   // the menu's method, or "" when the tap starts the level
  const char* posted;   // the analytics line's event type, or "" for none
  int sceneIndexAfter;  // the level's record after leaving: the scene it resumes at
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class WheelResume : public ::testing::TestWithParam<ResumeCase> {
 protected:
  FrontEndRun run;
};

TEST_P(WheelResume, TheCentredLevelLeftPartWay) {
  const ResumeCase& c = GetParam();
  GameAnalytics::SetProvider(std::make_unique<LoggingAnalyticsProvider>());
  const std::string record =
      c.withRecord ? R"({"levelName":"Level4","currentSceneIndex":0,"currentCheckpoint":2})" : "";
  run.Open(std::string(R"({"lastCompletedLevel":"Level1","currentLevel":")") + (c.withRecord ? "Level4" : "") +
           R"(","lastUnlockedLevel":"Level4","completedLevels":["Level1","Level4"],"unlockedLevels":["Level4"],)" +
           R"("levelsInProgress":[)" + record + "]}");
  LevelSelectMandalaController* wheel = run.Wheel();
  const std::string behaviour = c.behaviour;
  wheel->shouldResumeLevels = behaviour == "Force"     ? LevelSelectMandalaController::DebugBehaviour::Force
                              : behaviour == "Disable" ? LevelSelectMandalaController::DebugBehaviour::Disable
                                                       : LevelSelectMandalaController::DebugBehaviour::Default;
  ASSERT_NEAR(run.Scroll(), kNotch, 1e-3f);
  engine::LogCapture log;
  run.TapCentre();
  if (c.menuOpens) {
    const engine::Transform* menu = engine::GameObject::Find("Canvas")->transform()->Find("ResumeMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(wheel->selectedButton(), run.Button("Level4"));
  } else {
    EXPECT_NE(ActivePath(), kFrontEnd);  // the tap started the level at once
  }
  if (std::string(c.choice) == "ResumeSelectedLevel") wheel->ResumeSelectedLevel();
  if (std::string(c.choice) == "RestartSelectedLevel") wheel->RestartSelectedLevel();
  run.Frames(2);
  const std::string posted = c.posted;
  if (posted.empty()) {
    EXPECT_FALSE(log.Contains("LEVELFLOW")) << log.Dump();
  } else {
    EXPECT_TRUE(log.Contains("Level4_LevelSelect")) << log.Dump();
    EXPECT_TRUE(log.Contains(posted)) << log.Dump();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  EXPECT_EQ(progress->currentLevel, "Level4");
  // Resuming keeps the checkpoint reached; starting afresh begins at the first.
  EXPECT_EQ(progress->currentCheckpoint(), c.sceneIndexAfter);
  run.Frames(120);
  EXPECT_EQ(ActivePath(), "Scenes/Level4_1");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, WheelResume,
    ::testing::Values(ResumeCase{"Resumed", "Default", true, true, "ResumeSelectedLevel", "Resume", 2},
                      ResumeCase{"StartedOver", "Default", true, true, "RestartSelectedLevel", "StartOver", 1},
                      ResumeCase{"NoRecordStartsAtOnce", "Default", false, false, "", "", 1},
                      ResumeCase{"DisabledStartsAfresh", "Disable", true, false, "", "", 1},
                      ResumeCase{"ForcedWithoutRecordStartsOver", "Force", false, true, "ResumeSelectedLevel",
                                 "StartOver", 1}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

}  // namespace

// The first level left after its checkpoint and started again on the same data folder: it resumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSession.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/save/SaveService.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/SceneManager.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "logic/nodes/general/Delay.h"
#include "logic/triggers/Trigger.h"
#include "movers/mover/Mover.h"
#include "presentation/camera/CameraController.h"
#include "support/TempDataRoot.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level1_1";

bool InLevel() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active != nullptr && active->path() == kLevel;
}

// How the level stood after its first frame.
struct Opening {
  int loaded = 0;  // the frame at whose end the level's scene came in
  int frame = 0;   // its first frame
  float slider = 0.0f;
  Vector3 heroineFace{-100, -100, -100};
  std::string handle;
  bool bridgeTriggered = false;
  bool postTitleMark = true;
  bool startScriptRunning = true;  // its pause was still counting down
  bool titleKnowsItResumes = false;
  Vector3 cameraTarget;
};

class ResumeRun : public ::testing::Test {
 protected:
  Options OptionsFor(const std::string& input) const {
    Options options;
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = input;
    options.headless = true;
    return options;
  }
  std::filesystem::path ResumeFile() const { return data.path() / "persistent" / "SaveResume_Scenes_Level1_1.json"; }

  TempDataRoot data;
};

TEST_F(ResumeRun, ALevelLeftAfterItsCheckpointResumesThereOnTheNextStartAndPlaysOnToItsEnd) {
  // The first run: the scripted play up to the drag (its taps on the title card, the walkway and the
  // handle); the window closes once the checkpoint is safe, before the tap on the goal.
  {
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.Open(OptionsFor(std::string(BRISEL_CONTENT_DIR) + "/Input/FirstLevel.input.json"), error)) << error;
    session.pipeline().SetPassEnabled(false);  // nothing here reads the pictures
    int reached = 0;
    for (int frame = 1; frame <= 660 && reached == 0; ++frame) {
      session.Step(1.0f / 60.0f);
      if (InLevel() && SaveService::IsValid() && !SaveService::Instance()->logicRecorder().safeLastCheckpoint().empty())
        reached = frame;
    }
    ASSERT_GT(reached, 560) << "the checkpoint was not reached after the drag";
    EXPECT_FALSE(std::filesystem::exists(ResumeFile()));  // written only when the game leaves
    session.Quit();
  }
  ASSERT_TRUE(std::filesystem::exists(ResumeFile()));

  // The second run on the same folder: the title card's continue button, then one tap on the goal.
  const std::filesystem::path input = data.path() / "goal.input.json";
  WriteFile(input, R"({"events": [{"frame": 220, "tap": [540, 768]}, {"frame": 400, "tap": [293.7, 1443.6]}]})");
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(OptionsFor(input.string()), error)) << error;
  session.pipeline().SetPassEnabled(false);
  Opening opening;
  int frontEnd = 0;
  session.SetFrameObserver([&](int frame) {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (frontEnd == 0 && active != nullptr && active->path() == "Scenes/FrontEnd") frontEnd = frame;
    if (!InLevel()) return;
    if (opening.loaded == 0) {
      opening.loaded = frame;
    } else if (opening.frame == 0) {
      opening.frame = frame;
      if (const Mover* slider = engine::FindObjectOfType<Mover>()) opening.slider = slider->motionInfo.CurrentDisplacement;
      const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
      if (heroine != nullptr && heroine->currentFace() != nullptr) opening.heroineFace = heroine->currentFace()->worldPosition;
      const engine::GameObject* handle = engine::GameObject::Find("SliderHandle");
      const auto* look = handle != nullptr ? handle->GetComponent<engine::MeshRenderer>() : nullptr;
      if (look != nullptr && look->sharedMaterial() != nullptr) opening.handle = look->sharedMaterial()->name;
      for (const GameLogic::Trigger* trigger : engine::FindObjectsOfType<GameLogic::Trigger>())
        if (trigger->Id() == "level1-bridge") opening.bridgeTriggered = trigger->triggered();
      opening.postTitleMark = SaveService::needsToPlayPostTitleSequence;
      opening.startScriptRunning = false;
      for (const GameLogic::Delay* pause : engine::FindObjectsOfType<GameLogic::Delay>())
        opening.startScriptRunning = opening.startScriptRunning || pause->status == GameLogic::Node::Status::Running;
      for (const std::string& event : engine::AudioEngine::PostedEvents())
        opening.titleKnowsItResumes = opening.titleKnowsItResumes || event == "level_fast_forward_start";
      if (const engine::GameObject* target = engine::GameObject::Find("MovementTarget"))
        opening.cameraTarget = target->transform()->position();
    }
  });
  for (int frame = 1; frame <= 900 && frontEnd == 0; ++frame) session.Step(1.0f / 60.0f);

  // Resumed: the bridge down and the heroine on the walkway's end beside it from the level's first frame,
  // the bridge's script replayed (the handle is stone), the start script replayed rather than played again,
  // the title card told that the level resumes, the camera where it stood.
  ASSERT_GT(opening.frame, 0) << "the level never came up";
  EXPECT_FLOAT_EQ(opening.slider, -3.0f);
  EXPECT_LT((opening.heroineFace - Vector3(7, -2.5f, 5)).magnitude(), 1e-3f) << engine::ToString(opening.heroineFace, 3);
  EXPECT_EQ(opening.handle, "Stone");
  EXPECT_TRUE(opening.bridgeTriggered);
  EXPECT_FALSE(opening.postTitleMark);
  EXPECT_FALSE(opening.startScriptRunning);
  EXPECT_TRUE(opening.titleKnowsItResumes);
  EXPECT_LT((opening.cameraTarget - Vector3(1, 0.5f, -0.5f)).magnitude(), 1e-4f);

  // One tap takes her over the bridge to the goal: the level completes and its resume file goes.
  EXPECT_GT(frontEnd, 400) << "the level did not end at the goal";
  session.Quit();
  EXPECT_FALSE(std::filesystem::exists(ResumeFile()));
  EXPECT_NE(ReadFile(data.path() / "persistent" / "PLAYER_PROGRESS.json").find(R"("completedLevels":["Level1"])"),
            std::string::npos);
}

}  // namespace

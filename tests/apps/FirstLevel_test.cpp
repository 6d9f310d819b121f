// The first level played by the program's headless run, with the scripted touches that ship with the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/flow/GameFlowService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "movers/input/InputService.h"
#include "movers/mover/Mover.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

// What the run looked like, read after every frame.
struct Record {
  int levelFrame = 0;                  // first frame of the level scene
  std::vector<Vector3> faces;          // the heroine's face positions, in the order she stood on them
  bool inputHeldAtOpening = false;     // touches were off on the level's second frame
  int inputReleasedFrame = 0;
  float lowestSlider = 0.0f;
  bool endedOnGoal = false;
  int frontEndFrame = 0;               // the level ended and the front end came up
  int titleShownFrame = 0;             // the title card waits for its continue button
  int titlePressedFrame = 0;           // the button's listener handed the press to the title card
  int firstStepFrame = 0;              // the heroine first left her face
};

class FirstLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 960;
  static constexpr int kEvery = 120;

  void SetUp() override { options = HeadlessLevelOptions(data, "FirstLevel", kFrames, kEvery); }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path() == "Scenes/FrontEnd" && record.frontEndFrame == 0)
      record.frontEndFrame = frame;
    if (active == nullptr || active->path() != "Scenes/Level1_1") return;
    if (record.levelFrame == 0) record.levelFrame = frame;
    if (const InputService* input = engine::FindObjectOfType<InputService>()) {
      if (frame == record.levelFrame + 1) record.inputHeldAtOpening = !input->isEnabled();
      if (record.inputReleasedFrame == 0 && frame > record.levelFrame + 1 && input->isEnabled())
        record.inputReleasedFrame = frame;
    }
    if (const GameFlowService* flow = engine::FindObjectOfType<GameFlowService>()) {
      const auto state = flow->startSequence.currentState();
      if (state == StartSequence::SequenceState::WaitForUserInput && record.titleShownFrame == 0)
        record.titleShownFrame = frame;
      if (state == StartSequence::SequenceState::ButtonFadeOut && record.titlePressedFrame == 0)
        record.titlePressedFrame = frame;
    }
    if (const Mover* slider = engine::FindObjectOfType<Mover>())
      record.lowestSlider = std::min(record.lowestSlider, slider->motionInfo.CurrentDisplacement);
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const NavFace* face = heroine != nullptr ? heroine->currentFace() : nullptr;
    if (face != nullptr && (record.faces.empty() || !(record.faces.back() == face->worldPosition)))
      record.faces.push_back(face->worldPosition);
    if (record.firstStepFrame == 0 && heroine != nullptr && heroine->isMoving()) record.firstStepFrame = frame;
    const engine::GameObject* goal = engine::GameObject::Find("Goal");
    const GeoChunk* chunk = goal != nullptr ? goal->GetComponent<GeoChunk>() : nullptr;
    const NavFace* goalFace =
        chunk != nullptr && chunk->geoFaceNavPairs.size() == 1 ? chunk->geoFaceNavPairs.front().navFace : nullptr;
    record.endedOnGoal = face != nullptr && face == goalFace && !heroine->isMoving();
  }

  TempDataRoot data;
  Options options;
  Record record;
};

TEST_F(FirstLevelRun, TheHeroineCrossesTheLinkThatExistsOnScreenRidesTheBridgeAndCompletesTheLevelAtTheGoal) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  ASSERT_EQ(RunHeadless(session, options), 0);

  // Start-up brings up the first level behind the loading scene; its script holds touches as it opens.
  ASSERT_GT(record.levelFrame, 0) << "the first level never became the active scene";
  EXPECT_TRUE(record.inputHeldAtOpening);
  EXPECT_GT(record.inputReleasedFrame, record.levelFrame + 40);
  EXPECT_LT(record.inputReleasedFrame, 160);  // before the script's first tap

  // The title card waits for its continue button; the scripted tap on it runs the listener the scene binds
  // to the game flow, and the card gives way.
  EXPECT_GT(record.titleShownFrame, record.levelFrame);
  EXPECT_LT(record.titleShownFrame, 220);
  EXPECT_EQ(record.titlePressedFrame, 221);  // a tap lands on frame 220 and lifts, clicking, on the next
  // The press on the button, over the walkway, never sent the heroine walking; the first tap on the level did.
  EXPECT_EQ(record.firstStepFrame, 361);

  // From the near walkway's end straight onto the far arm, three units lower and further back.
  const std::vector<Vector3> expected = {{0, 0.5f, 0},     {1, 0.5f, 0},     {2, 0.5f, 0},     {3, 0.5f, 0},
                                         {7, -2.5f, 3},    {7, -2.5f, 4},    {7, -2.5f, 5},    {7, -2.5f, 6},
                                         {7, -2.5f, 7},    {7, -2.5f, 8}};
  ASSERT_EQ(record.faces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT((record.faces[i] - expected[i]).magnitude(), 1e-3f)
        << i << ": " << engine::ToString(record.faces[i], 3);
  EXPECT_FLOAT_EQ(record.lowestSlider, -3.0f);  // dragged all the way down to bridge the gap
  EXPECT_TRUE(record.endedOnGoal);

  // The goal's trigger ends the level: it is recorded as complete and the front end follows.
  EXPECT_GT(record.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level1"])"), std::string::npos) << progress;
}

TEST_F(FirstLevelRun, EveryKeptFrameIsWrittenAsAPictureOfTheScreen) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_EQ(RunHeadless(session, options), 0);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(options.outDir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"frame_00120.png", "frame_00240.png", "frame_00360.png", "frame_00480.png",
                                      "frame_00600.png", "frame_00720.png", "frame_00840.png", "frame_00960.png"}));
  engine::Texture2D opening, title, playing, last;
  LoadKeptFrame(options.outDir, "frame_00120.png", opening);
  LoadKeptFrame(options.outDir, "frame_00240.png", title);
  LoadKeptFrame(options.outDir, "frame_00360.png", playing);
  LoadKeptFrame(options.outDir, "frame_00960.png", last);
  EXPECT_EQ(last.width(), 1080);
  EXPECT_EQ(last.height(), 1920);
  // The background is the game's own colour, and the picture changed (the level gave way to the front end).
  EXPECT_EQ(last.GetPixel32(5, 5), (engine::Color32{0xF4, 0xE9, 0xD8, 0xFF}));
  EXPECT_NE(opening.GetPixels32(), last.GetPixels32());

  // The title card is drawn over the level: dark glyph strokes of its name on the light card, and the
  // teal continue button with its light label.
  auto count = [](const engine::Texture2D& image, int x0, int y0, int x1, int y1, auto test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(image.GetPixel32(x, y));
    return n;
  };
  auto dark = [](engine::Color32 c) { return c.r < 90 && c.g < 100 && c.b < 120; };
  auto light = [](engine::Color32 c) { return c.r > 220 && c.g > 210 && c.b > 190; };
  const int nameRow = static_cast<int>(0.64f * 1920);
  EXPECT_GT(count(title, 140, nameRow - 70, 940, nameRow + 70, dark), 5000) << "the level's name";
  EXPECT_EQ(count(playing, 140, nameRow - 70, 940, nameRow + 70, dark), 0) << "the card has gone";
  // The pause button, hidden under the card, stands in the top-right corner once the card has gone.
  auto slate = [](engine::Color32 c) { return c.r < 90 && c.g < 100 && c.b > 80 && c.b < 120; };
  EXPECT_EQ(count(title, 900, 1740, 1032, 1872, slate), 0);
  EXPECT_GT(count(playing, 900, 1740, 1032, 1872, slate), 8000);
  EXPECT_GT(count(playing, 940, 1770, 1000, 1840, light), 300) << "its glyphs";
}

}  // namespace

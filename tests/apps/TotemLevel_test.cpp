// The eighth level played by the program's headless run with the scripted touches that ship with the
// content: the totem is dragged under the gap, the heroine crosses on its top, enters the plum door, steps
// out of the totem's front onto the landing and walks to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/totem/TotemCharacter.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/doors/Doortem.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level8_1";

// What the run looked like, read after every frame.
struct Record {
  std::vector<Vector3> heroineFaces;  // in the order she stood on them
  std::vector<Vector3> totemFaces;    // in the order the totem stood on them
  int blockModeFrame = 0;             // the drag turned the door into a block
  int doorModeFrame = 0;              // at rest under the gap, a door again
  int crossedFrame = 0;               // she stood on the totem's top
  bool lockedWhileOnTop = false;      // the totem could not be dragged while she stood on it
  bool movedWhileOnTop = false;
  float widestGlow = 0.0f;
  int leftTotemDoorFrame = 0;  // she stepped off the totem's door face onto the landing
};

class TotemLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 720;
  static constexpr int kEvery = 30;

  void SetUp() override { options = HeadlessLevelOptions(data, "Level8", kFrames, kEvery); }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const auto* totem = engine::FindObjectOfType<TotemCharacter>();
    const auto* doortem = engine::FindObjectOfType<Doortem>();
    ASSERT_TRUE(heroine && totem && doortem);
    auto note = [](std::vector<Vector3>& faces, const NavFace* face) {
      if (face != nullptr && (faces.empty() || !(faces.back() == face->worldPosition)))
        faces.push_back(face->worldPosition);
    };
    note(record.heroineFaces, heroine->currentFace());
    note(record.totemFaces, totem->currentFace());
    if (record.blockModeFrame == 0 && !doortem->inDoorMode()) record.blockModeFrame = frame;
    if (record.blockModeFrame != 0 && record.doorModeFrame == 0 && doortem->inDoorMode()) record.doorModeFrame = frame;
    if (totem->IsTotemFace(heroine->currentFace())) {
      if (record.crossedFrame == 0) record.crossedFrame = frame;
      if (doortem->lockState() == Doortem::LockState::Locked) record.lockedWhileOnTop = true;
      if (!totem->atRest()) record.movedWhileOnTop = true;
    }
    if (!totem->glow.instantiatedMaterials().empty())
      record.widestGlow = std::max(record.widestGlow, totem->glow.glowAmount());
    if (record.leftTotemDoorFrame == 0 && !record.heroineFaces.empty() &&
        record.heroineFaces.back() == Vector3(0, 0.5f, -1))
      record.leftTotemDoorFrame = frame;
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  Record record;
};

TEST_F(TotemLevelRun, TheTotemBridgesTheGapThenLetsTheHeroineOutOfItsFrontAndSheReachesTheGoal) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // The drag carries the totem two faces east, a block while dragged and a door again at rest.
  const std::vector<Vector3> totemFaces = {{-2, 0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}};
  ASSERT_EQ(record.totemFaces.size(), totemFaces.size());
  for (std::size_t i = 0; i < totemFaces.size(); ++i)
    EXPECT_LT((record.totemFaces[i] - totemFaces[i]).magnitude(), 1e-3f) << i;
  EXPECT_GT(record.blockModeFrame, 30);
  EXPECT_GT(record.doorModeFrame, record.blockModeFrame);
  EXPECT_FLOAT_EQ(record.widestGlow, 1.0f);

  // She crosses on its top, which stays put and locked under her, goes through the plum door, comes out of
  // the totem's front onto the landing and walks to the goal.
  const std::vector<Vector3> heroineFaces = {{0, 2.5f, -2}, {0, 2.5f, -1}, {0, 2.5f, 0}, {0, 2.5f, 1},
                                             {0, 2.5f, 2},  {0, 2.5f, 3},  {0, 0.5f, 0}, {0, 0.5f, -1},
                                             {0, 0.5f, -2}};
  ASSERT_EQ(record.heroineFaces.size(), heroineFaces.size());
  for (std::size_t i = 0; i < heroineFaces.size(); ++i)
    EXPECT_LT((record.heroineFaces[i] - heroineFaces[i]).magnitude(), 1e-3f)
        << i << ": " << engine::ToString(record.heroineFaces[i], 3);
  EXPECT_GT(record.crossedFrame, record.doorModeFrame);
  EXPECT_TRUE(record.lockedWhileOnTop);
  EXPECT_FALSE(record.movedWhileOnTop);
  EXPECT_GT(record.leftTotemDoorFrame, record.crossedFrame);

  // The goal ends the level: it is recorded as complete and the front end follows.
  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level8"])"), std::string::npos) << progress;

  // The kept frames show the gap in the walkway before the drag and the totem's teal top filling it after.
  auto teal = [](const engine::Texture2D& image) {
    // The centre of the gap's top on screen; rows count up from the bottom.
    const engine::Color32 pixel = image.GetPixel32(483, 1123);
    return pixel.g > pixel.r + 40 && pixel.b > pixel.r + 40;
  };
  engine::Texture2D before, after;
  LoadKeptFrame(options.outDir, kEvery, before);
  LoadKeptFrame(options.outDir, 3 * kEvery, after);
  EXPECT_FALSE(teal(before));
  EXPECT_TRUE(teal(after));
}

}  // namespace

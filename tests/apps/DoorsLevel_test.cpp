// The fourth level played by the program's headless run with the scripted touches that ship with the
// content: the turner opens the near door, the heroine walks in, comes out of the far door high on the tower
// and walks on to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "movers/mover/Mover.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/doors/Door.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level4_1";

// What the run looked like, read after every frame.
struct Record {
  std::vector<Vector3> faces;  // the heroine's face positions, in the order she stood on them
  float nearLeafStart = -1.0f;
  float nearLeafWidest = 0.0f;
  float farLeafStart = -1.0f;
  float farLeafWidest = 0.0f;
  int nearOpenedFrame = 0;  // the script opened the near door
  int farOpenedFrame = 0;   // the near door handed her on and the far one opened
  int leftFarDoorFrame = 0;
  float turnerAngle = 0.0f;
  bool doorsKnown = false;      // navigation found both doors when it initialised
  bool refusedAtFirst = false;  // after the first tap she stood before the closed door, not on it
};

class DoorsLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 600;
  static constexpr int kEvery = 60;

  void SetUp() override { options = HeadlessLevelOptions(data, "Level4", kFrames, kEvery); }

  static float Leaf(const Door* door) {
    const float y = door->transform()->Find("Leaf")->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    const engine::GameObject* nearObject = engine::GameObject::Find("DoorA");
    const engine::GameObject* farObject = engine::GameObject::Find("DoorB");
    const Door* nearDoor = nearObject != nullptr ? nearObject->GetComponent<Door>() : nullptr;
    const Door* farDoor = farObject != nullptr ? farObject->GetComponent<Door>() : nullptr;
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const auto* turner = engine::FindObjectOfType<Mover>();
    ASSERT_TRUE(nearDoor && farDoor && heroine && turner);
    if (record.nearLeafStart < 0.0f) {
      record.nearLeafStart = Leaf(nearDoor);
      record.farLeafStart = Leaf(farDoor);
    }
    record.nearLeafWidest = std::max(record.nearLeafWidest, Leaf(nearDoor));
    record.farLeafWidest = std::max(record.farLeafWidest, Leaf(farDoor));
    if (record.nearOpenedFrame == 0 && !nearDoor->isClosed()) record.nearOpenedFrame = frame;
    if (record.farOpenedFrame == 0 && !farDoor->isClosed()) record.farOpenedFrame = frame;
    record.turnerAngle = std::min(record.turnerAngle, turner->motionInfo.CurrentAngle);
    const NavFace* face = heroine->currentFace();
    if (face != nullptr && (record.faces.empty() || !(record.faces.back() == face->worldPosition)))
      record.faces.push_back(face->worldPosition);
    if (frame == 100) {
      const NavService* nav = NavService::Instance();
      record.doorsKnown = nav != nullptr && nav->GetDoorFromNavFace(nearDoor->doorNavFace()) == nearDoor &&
                          nav->GetDoorFromNavFace(farDoor->doorNavFace()) == farDoor;
    }
    if (frame == 100) record.refusedAtFirst = face != nullptr && face != nearDoor->doorNavFace() && !heroine->isMoving();
    if (record.leftFarDoorFrame == 0 && record.farOpenedFrame != 0 && face != farDoor->doorNavFace())
      record.leftFarDoorFrame = frame;
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  Record record;
};

TEST_F(DoorsLevelRun, TheTurnerOpensTheNearDoorAndTheHeroineComesOutOfTheFarOneAndReachesTheGoal) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // Both doors start shut; the first tap leaves her before the near one.
  EXPECT_NEAR(record.nearLeafStart, 0.0f, 1e-3f);
  EXPECT_NEAR(record.farLeafStart, 0.0f, 1e-3f);
  EXPECT_TRUE(record.doorsKnown);
  EXPECT_TRUE(record.refusedAtFirst);
  // The quarter turn opens the near door by script, before the second tap; the far one opens for her later.
  EXPECT_NEAR(record.turnerAngle, -90.0f, 0.05f);
  EXPECT_GT(record.nearOpenedFrame, 90);
  EXPECT_LT(record.nearOpenedFrame, 240);
  EXPECT_GT(record.farOpenedFrame, 240);
  EXPECT_NEAR(record.nearLeafWidest, 100.0f, 0.05f);
  EXPECT_NEAR(record.farLeafWidest, 100.0f, 0.05f);
  // She waits at the far door while its leaf swings, then steps out.
  EXPECT_GE(record.leftFarDoorFrame, record.farOpenedFrame + 40);

  const std::vector<Vector3> expected = {{-1, 0.5f, 0}, {0, 0.5f, 0},    {1, 0.5f, 0},    {2, 0.5f, 0},
                                         {-1, 3.5f, 1}, {0, 3.5f, 1},    {1, 3.5f, 1},    {2, 3.5f, 1}};
  ASSERT_EQ(record.faces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT((record.faces[i] - expected[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(record.faces[i], 3);

  // The goal ends the level: it is recorded as complete and the front end follows.
  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level4"])"), std::string::npos) << progress;

  // The kept frames show the leaves swinging: the near door's before and after the turn, the far door's
  // before and after she came through.
  engine::Texture2D before, opened, later;
  LoadKeptFrame(options.outDir, 60, before);
  LoadKeptFrame(options.outDir, 240, opened);
  LoadKeptFrame(options.outDir, 420, later);
  // Screen points of the two leaves' swinging edges.
  EXPECT_NE(Crop(before, 766, 1156, 60), Crop(opened, 766, 1156, 60)) << "the near leaf";
  EXPECT_NE(Crop(opened, 201, 1352, 60), Crop(later, 201, 1352, 60)) << "the far leaf";
}

}  // namespace

// The fourth level played by the program's headless run with the scripted touches that ship with the
// content: the turner opens the near door, the heroine walks in, comes out of the far door high on the tower
// and walks on to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "support/TempDataRoot.h"
#include "movers/mover/Mover.h"
#include "world/doors/Door.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level4_1";

// What the run looked like, read after every frame.
struct Record {
  int levelFrame = 0;          // the level's first frame, before anything in it started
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
  int frontEndFrame = 0;
};

class DoorsLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 600;
  static constexpr int kEvery = 60;

  void SetUp() override {
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/Level4.input.json";
    options.outDir = (data.path() / "frames").string();
    options.every = kEvery;
    options.headless = true;
    options.frames = kFrames;
  }

  static float Leaf(const Door* door) {
    const float y = door->transform()->Find("Leaf")->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path() == "Scenes/FrontEnd" && record.frontEndFrame == 0)
      record.frontEndFrame = frame;
    if (active == nullptr || active->path() != kLevel) return;
    if (record.levelFrame == 0) {
      record.levelFrame = frame;
      // Start-up, which keeps the progress service, is skipped: the level is opened straight away.
      if (PlayerProgressService::Instance() == nullptr) {
        engine::GameObject* global = engine::GameObject::Create("GlobalComponents");
        global->AddComponent<PlayerProgressService>();
        engine::DontDestroyOnLoad(global);
      }
      return;
    }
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
  Record record;
};

TEST_F(DoorsLevelRun, TheTurnerOpensTheNearDoorAndTheHeroineComesOutOfTheFarOneAndReachesTheGoal) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLevel));
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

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
  EXPECT_GT(record.frontEndFrame, 0);
  std::ifstream progressFile(data.path() / "persistent" / "PLAYER_PROGRESS.json");
  const std::string progress((std::istreambuf_iterator<char>(progressFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(progress.find(R"("completedLevels":["Level4"])"), std::string::npos) << progress;

  // The kept frames show the leaves swinging: the near door's before and after the turn, the far door's
  // before and after she came through.
  auto load = [&](int frame, engine::Texture2D& image) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    std::ifstream in(std::filesystem::path(options.outDir) / name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(image.LoadImage(bytes)) << name;
  };
  auto crop = [](const engine::Texture2D& image, int cx, int cy) {
    std::vector<engine::Color32> pixels;
    for (int y = cy - 60; y < cy + 60; ++y)
      for (int x = cx - 60; x < cx + 60; ++x) pixels.push_back(image.GetPixel32(x, y));
    return pixels;
  };
  engine::Texture2D before, opened, later;
  load(60, before);
  load(240, opened);
  load(420, later);
  // Screen points of the two leaves' swinging edges.
  EXPECT_NE(crop(before, 766, 1156), crop(opened, 766, 1156)) << "the near leaf";
  EXPECT_NE(crop(opened, 201, 1352), crop(later, 201, 1352)) << "the far leaf";
}

}  // namespace

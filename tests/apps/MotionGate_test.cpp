// The motion showcase played by the program's headless run with the scripted touches that ship with the
// content: the lever is dragged down, the gate's leaf swings open by its clip, sparks burst in the doorway and
// the firefly trails a ribbon round the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/content/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "movers/mover/Mover.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

// What the run looked like, read after every frame.
struct Record {
  float closedAngle = -1.0f;  // the leaf before the drag
  float widestAngle = 0.0f;
  int burstFrame = 0;  // the first frame with sparks alive
  int mostSparks = 0;
  int releaseFrame = 0;  // the firefly came out
  int mostTrailPoints = 0;
  float lowestLever = 0.0f;
};

class MotionGateRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 240;
  static constexpr int kEvery = 40;

  void SetUp() override { options = HeadlessLevelOptions(data, "MotionGate", kFrames, kEvery); }

  static float Yaw(const engine::GameObject* object) {
    const float y = object->transform()->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr || active->path() != "Scenes/MotionGate") return;
    const engine::GameObject* leaf = engine::GameObject::Find("Leaf");
    const engine::GameObject* sparks = engine::GameObject::Find("Sparks");
    const auto* trail = engine::FindObjectOfType<engine::TrailRenderer>(true);  // released once the gate is open
    const auto* lever = engine::FindObjectOfType<Mover>();
    ASSERT_TRUE(leaf && sparks && trail && lever);
    if (frame == 25) record.closedAngle = Yaw(leaf);
    record.widestAngle = std::max(record.widestAngle, Yaw(leaf));
    const int alive = sparks->GetComponent<engine::ParticleSystem>()->particleCount();
    if (alive > 0 && record.burstFrame == 0) record.burstFrame = frame;
    record.mostSparks = std::max(record.mostSparks, alive);
    if (trail->isActiveAndEnabled() && record.releaseFrame == 0) record.releaseFrame = frame;
    record.mostTrailPoints = std::max(record.mostTrailPoints, trail->positionCount());
    record.lowestLever = std::min(record.lowestLever, lever->motionInfo.CurrentDisplacement);
  }

  TempDataRoot data;
  Options options;
  Record record;
};

TEST_F(MotionGateRun, DraggingTheLeverSwingsTheGateOpenAndBurstsSparksWhileTheFireflyTrails) {
  GameSession session;
  // The showcase is in the build list but nothing in play leads to it: it is opened straight away.
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, "Scenes/MotionGate", [this](int frame) { Observe(frame); }));

  EXPECT_NEAR(record.closedAngle, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(record.lowestLever, -2.0f);
  EXPECT_NEAR(record.widestAngle, 105.0f, 0.05f);  // the clip's end
  EXPECT_GT(record.burstFrame, 90);                // after the drag, once the lever rests
  EXPECT_EQ(record.mostSparks, 90);
  EXPECT_EQ(record.releaseFrame, record.burstFrame);  // the same script step
  EXPECT_GT(record.mostTrailPoints, 20);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(options.outDir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 6u);
  // The frame before the drag and the one with the sparks are different pictures.
  engine::Texture2D before, after;
  LoadKeptFrame(options.outDir, "frame_00040.png", before);
  LoadKeptFrame(options.outDir, "frame_00160.png", after);
  EXPECT_NE(before.GetPixels32(), after.GetPixels32());
}

}  // namespace

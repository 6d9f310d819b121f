// The eleventh level played by the program's headless run with the scripted touches that ship with the
// content: the turner (its bars turning with it) and the slider raise the two organ pipes, the lock lets the
// bridge out a unit per pipe, and the seesaw tips under the heroine at the goal.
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
#include "movers/props/OrganLock.h"
#include "movers/props/SausageBlock.h"
#include "movers/props/SeesawController.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level11_1";

// What the run looked like, read after every frame.
struct Record {
  float turnerAngle = 0.0f;
  float barsWorstLag = 0.0f;  // the largest angle between a bar's turn and the turner's
  float widestBarTurn = 0.0f;
  float pipeA = 0.0f;
  float pipeB = 0.0f;
  int pipeAUpFrame = 0;
  int pipeBUpFrame = 0;
  float bridgeAtPipeA = -1.0f;  // the bridge's travel when only the first pipe stood up
  float bridge = 0.0f;
  int bridgeOutFrame = 0;
  float seesawBeforeHer = 0.0f;  // the largest tilt before she set foot on it
  float seesawTilt = 0.0f;       // signed, about its forward axis, at the last level frame
  int tippedFrame = 0;           // the first frame it stood tipped under her
  int lastLevelFrame = 0;
  std::vector<Vector3> faces;
};

float SignedAngleAboutZ(const engine::Quaternion& q) {
  float angle = 0.0f;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  return axis.z < 0.0f ? -angle : angle;
}

class OrganLockLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 720;
  static constexpr int kEvery = 30;

  void SetUp() override { options = HeadlessLevelOptions(data, "Level11", kFrames, kEvery); }

  static const Mover* MoverNamed(const char* name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<Mover>() : nullptr;
  }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    const Mover* turner = MoverNamed("Turner");
    const Mover* pipeA = MoverNamed("PipeA");
    const Mover* pipeB = MoverNamed("PipeB");
    const Mover* bridge = MoverNamed("Bridge");
    const auto* bars = engine::FindObjectOfType<SausageBlock>();
    const auto* seesaw = engine::FindObjectOfType<SeesawController>();
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    ASSERT_TRUE(turner && pipeA && pipeB && bridge && bars && seesaw && heroine);
    record.turnerAngle = std::min(record.turnerAngle, turner->motionInfo.CurrentAngle);
    for (const Ref<engine::Transform>& bar : bars->_children) {
      record.barsWorstLag = std::max(
          record.barsWorstLag, engine::Quaternion::Angle(bar->localRotation(), turner->transform()->localRotation()));
      record.widestBarTurn =
          std::max(record.widestBarTurn, engine::Quaternion::Angle(bar->rotation(), engine::Quaternion::identity));
    }
    record.pipeA = pipeA->motionInfo.CurrentDisplacement;
    record.pipeB = pipeB->motionInfo.CurrentDisplacement;
    record.bridge = bridge->motionInfo.CurrentDisplacement;
    if (record.pipeAUpFrame == 0 && record.pipeA > 0.99f) record.pipeAUpFrame = frame;
    if (record.pipeBUpFrame == 0 && record.pipeB > 0.99f) record.pipeBUpFrame = frame;
    if (record.pipeAUpFrame != 0 && record.pipeB < 0.95f)
      record.bridgeAtPipeA = record.bridge;  // the second not yet in place
    if (record.bridgeOutFrame == 0 && record.bridge > 1.999f) record.bridgeOutFrame = frame;
    const NavFace* face = heroine->currentFace();
    if (face != nullptr && (record.faces.empty() || !(record.faces.back() == face->worldPosition)))
      record.faces.push_back(face->worldPosition);
    const float tilt = SignedAngleAboutZ(seesaw->transform()->localRotation());
    if (record.faces.size() < 6) record.seesawBeforeHer = std::max(record.seesawBeforeHer, std::fabs(tilt));
    record.seesawTilt = tilt;
    if (record.tippedFrame == 0 && tilt > 11.5f) record.tippedFrame = frame;
    record.lastLevelFrame = frame;
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  Record record;
};

TEST_F(OrganLockLevelRun, BothPipesRiseTheBridgeClosesTheGapAndTheSeesawTipsUnderHerAtTheGoal) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // The turner's quarter turn; every bar of the row turned exactly as it did, each about its own centre.
  EXPECT_NEAR(record.turnerAngle, -90.0f, 0.05f);
  EXPECT_LT(record.barsWorstLag, 0.01f);
  EXPECT_NEAR(record.widestBarTurn, 90.0f, 0.1f);
  // The first pipe rose before the second, and let the bridge out one unit on its own.
  EXPECT_NEAR(record.pipeA, 1.0f, 1e-3f);
  EXPECT_NEAR(record.pipeB, 1.0f, 1e-3f);
  ASSERT_GT(record.pipeAUpFrame, 0);
  EXPECT_GT(record.pipeBUpFrame, record.pipeAUpFrame);
  EXPECT_GT(record.bridgeAtPipeA, 0.0f);
  EXPECT_LE(record.bridgeAtPipeA, 1.0f + 1e-3f);
  EXPECT_NEAR(record.bridge, 2.0f, 1e-3f);
  EXPECT_GT(record.bridgeOutFrame, record.pipeBUpFrame);

  // Her walk: along the walkway, over the bridge, onto the seesaw's near end, which tipped under her only then.
  ASSERT_GE(record.faces.size(), 6u);
  const std::vector<Vector3> expected = {{-1, 0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}, {2, 0.5f, 0}, {3, 0.5f, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT((record.faces[i] - expected[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(record.faces[i], 3);
  EXPECT_LT(record.seesawBeforeHer, 1e-3f);
  EXPECT_NEAR(record.seesawTilt, 12.0f, 0.5f);  // one unit out on the left: the near end goes down

  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level11"])"), std::string::npos) << progress;

  // The kept frames show the props moving with their movers: the bars and the first pipe after the turn, the
  // second pipe after the slide, the bridge out, and the seesaw tipped under her.
  // The first kept frame with the seesaw tipped, before the level gives way to the loading screen.
  const int tipped = (record.tippedFrame + kEvery - 1) / kEvery * kEvery;
  ASSERT_GT(record.tippedFrame, 0);
  ASSERT_LE(tipped, record.lastLevelFrame);
  engine::Texture2D start, turned, slid, walked;
  LoadKeptFrame(options.outDir, 30, start);
  LoadKeptFrame(options.outDir, 120, turned);
  LoadKeptFrame(options.outDir, 300, slid);
  LoadKeptFrame(options.outDir, tipped, walked);
  EXPECT_NE(Crop(start, 257, 143, 40), Crop(turned, 257, 143, 40)) << "the second bar";
  EXPECT_NE(Crop(start, 710, 1646, 40), Crop(slid, 710, 1646, 40)) << "the first pipe";
  EXPECT_NE(Crop(turned, 823, 1711, 40), Crop(slid, 823, 1711, 40)) << "the second pipe";
  EXPECT_NE(Crop(start, 597, 927, 40), Crop(slid, 597, 927, 40)) << "the bridge";
  EXPECT_NE(Crop(slid, 936, 1123, 40), Crop(walked, 936, 1123, 40)) << "the seesaw's far end";
}

}  // namespace

// The counterweight puzzle played by the program's headless run with the scripted touches that ship with the
// content: the legacy slider is dragged out, the geared wheel swings a quarter turn, and the weight, held
// while the wheel turns, drops into the cup once it rests; the lantern lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

// What the run looked like, read after every frame.
struct Record {
  float widestSlide = 0.0f;
  float wheelAngle = 0.0f;             // of the wheel's turn, in degrees, at the last frame
  bool weightRodeWhileTurning = true;  // kinematic on every frame the wheel turned
  int wheelRestFrame = 0;              // the first frame the wheel stood still after turning
  float highestWeightAfterRest = -100.0f;
  float weightYAtRest = 0.0f;
  int litFrame = 0;
  engine::Vector3 lastWeight;
};

class CounterweightRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 300;

  void SetUp() override { options = HeadlessLevelOptions(data, "Counterweight", kFrames); }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr || active->path() != "Scenes/Counterweight") return;
    const auto* slider = engine::FindObjectOfType<DEPRECATED_DraggerDriver>();
    const auto* wheel = engine::FindObjectOfType<DEPRECATED_RotatorPhysicsActuator>();
    const engine::GameObject* weight = engine::GameObject::Find("Weight");
    const auto* body = weight != nullptr ? weight->GetComponent<engine::Rigidbody2D>() : nullptr;
    const engine::GameObject* lantern = engine::GameObject::Find("Lantern");
    ASSERT_TRUE(slider && wheel && body);
    record.widestSlide = std::max(record.widestSlide, slider->currentDisplacement());
    float angle = 0.0f;
    engine::Vector3 axis;
    wheel->transform()->localRotation().ToAngleAxis(angle, axis);
    record.wheelAngle = axis.z < 0.0f ? -angle : angle;
    if (wheel->isMoving() && !body->isKinematic()) record.weightRodeWhileTurning = false;
    if (record.wheelRestFrame == 0 && record.wheelAngle > 80.0f && !wheel->isMoving()) {
      record.wheelRestFrame = frame;
      record.weightYAtRest = weight->transform()->position().y;
    }
    if (record.wheelRestFrame != 0 && frame > record.wheelRestFrame + 2)
      record.highestWeightAfterRest = std::max(record.highestWeightAfterRest, weight->transform()->position().y);
    record.lastWeight = weight->transform()->position();
    if (lantern != nullptr && record.litFrame == 0) record.litFrame = frame;  // Find sees it once it is lit
  }

  TempDataRoot data;
  Options options;
  Record record;
};

TEST_F(CounterweightRun, SlidingOutTurnsTheWheelAndTheWeightDropsIntoTheCupOnceItRests) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, "Scenes/Counterweight", [this](int frame) { Observe(frame); }));

  EXPECT_EQ(record.widestSlide, 2.0f);          // the drag goes past the end, which holds it
  EXPECT_NEAR(record.wheelAngle, 90.0f, 0.5f);  // two units at one eighth of a turn each
  EXPECT_TRUE(record.weightRodeWhileTurning);
  ASSERT_GT(record.wheelRestFrame, 70);                                    // after the drag
  EXPECT_NEAR(record.weightYAtRest, 1.5f, 0.1f);                           // carried up with the plank
  EXPECT_LT(record.highestWeightAfterRest, record.weightYAtRest + 0.01f);  // then only falls
  EXPECT_GT(record.litFrame, record.wheelRestFrame);
  // In the cup, on its floor.
  EXPECT_NEAR(record.lastWeight.x, 0.5f, 0.3f);
  EXPECT_NEAR(record.lastWeight.y, -3.1f, 0.05f);
}

}  // namespace

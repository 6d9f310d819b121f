#include "logic/checkpoints/CheckpointNode.h"
#include "logic/checkpoints/CheckpointTestSupport.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

namespace checkpoint_test {
namespace {

// A legacy rotator geared to a legacy root, and legacy draggers geared to that rotator: the checkpoint forces
// the enabled ones to what their chains give.
class CheckpointLegacyGearsTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    checkpoints.Build();
  }
  template <class T>
  T* AddNode(const std::string& label) {
    return checkpoints.AddNode<T>(label);
  }
  template <class Driver, class Actuator>
  Driver* Piece(const std::string& name) {
    runtime().BeginWakeBatch();
    GameObject* object = Make(name);
    auto* actuator = object->AddComponent<Actuator>();
    auto* driver = object->AddComponent<Driver>();
    driver->actuator = actuator;
    runtime().EndWakeBatch();
    return driver;
  }

  CheckpointLevel checkpoints{world};
};

TEST_F(CheckpointLegacyGearsTest, GearedPiecesJumpToWhatTheirPlacedInputsGiveAndDisabledOnesStay) {
  auto* root = Piece<DEPRECATED_RotatorDriver, DEPRECATED_RotatorPhysicsActuator>("Root");
  root->axis = Vector3::up;
  auto* wheel = Piece<DEPRECATED_RotatorGearedDriver, DEPRECATED_RotatorPhysicsActuator>("Wheel");
  wheel->axis = Vector3::up;
  wheel->inputDriver = root;
  wheel->inputActuator = root->actuator.get();
  wheel->gearMultiplier = 2.0f;
  auto* slide = Piece<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerPhysicsActuator>("Slide");
  slide->minDisplacement = 0.0f;
  slide->maxDisplacement = 10.0f;
  slide->inputDriver = wheel;
  slide->inputActuator = wheel->actuator.get();
  slide->gearedMultiplier = 4.0f;
  auto* idle = Piece<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerLinearActuator>("Idle");
  idle->maxDisplacement = 10.0f;
  idle->inputDriver = wheel;
  idle->inputActuator = wheel->actuator.get();
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  Frame();
  idle->SetEnabled(false);

  // The root is where the checkpoint's save left it; the springs have not moved anything yet.
  root->ForceCurrentAngle(45.0f);
  checkpoint->OnExecute();
  EXPECT_NEAR(wheel->currentAngle(), 90.0f, 1e-3f);  // 45 degrees is 1/8 turn, times 2
  EXPECT_NEAR(DEPRECATED_RotatorDriver::SignedAngleAbout(wheel->transform()->localRotation(), Vector3::up), 90.0f,
              1e-3f);
  // The slide's chain runs down to the root: an eighth of a turn, times 2, times 4.
  EXPECT_NEAR(slide->currentDisplacement(), 1.0f, 1e-4f);
  EXPECT_NEAR(slide->transform()->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(idle->currentDisplacement(), 0.0f);
  EXPECT_EQ(idle->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
}

}  // namespace
}  // namespace checkpoint_test

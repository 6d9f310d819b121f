#include <cmath>

#include "movers/support/HandleFixture.h"

namespace {

constexpr float kStep = 700.0f / 60.0f;  // the capped angular speed over one frame

// A wheel turning about the view direction (its plane is the screen) with a handle two units to its right.
class RotateTouchDriverTest : public HandleFixture {
 protected:
  void SetUp() override {
    HandleFixture::SetUp();
    wheel = MakeMover("Wheel", Vector3::zero, [](Mover& m) {
      m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.rotationAxis = {0, 0, 1};
    });
    handle = Handle<RotateTouchDriver>(wheel, {2, 0, 0});
    StartInput();
  }
  float Angle() const { return wheel->motionInfo.CurrentAngle; }
  // The finger on the circle of radius 2, at an angle in degrees from the handle's start.
  Vector2 OnCircle(float degrees, float radius = 2.0f) const {
    const float r = degrees * Mathf::Deg2Rad;
    return Screen({radius * std::cos(r), radius * std::sin(r), 0});
  }
  void Grab() {
    Touch(TouchPhase::Began, OnCircle(0));
    Hold(20);
  }
  void WaitForRest() {
    for (int i = 0; i < 900 && wheel->IsMoving(); ++i) Idle(1);
  }

  Mover* wheel = nullptr;
  RotateTouchDriver* handle = nullptr;
};

TEST_F(RotateTouchDriverTest, ThePieceTurnsAfterTheFingerAtTheCappedAngularSpeed) {
  Grab();
  ASSERT_EQ(Owner(), handle);
  EXPECT_EQ(Angle(), 0.0f);  // a push along the axis turns nothing
  Touch(TouchPhase::Moved, OnCircle(90));
  EXPECT_NEAR(handle->desiredAngle(), 90.0f, 1e-3f);
  std::vector<float> path{Angle()};
  for (int i = 0; i < 9; ++i) {
    Hold(1);
    path.push_back(Angle());
  }
  for (std::size_t i = 1; i < path.size(); ++i)
    EXPECT_NEAR(path[i], Mathf::Min(handle->desiredAngle(), path[i - 1] + kStep), 1e-3f) << i;
  // The handle is back under the finger.
  const Vector2 handleOnScreen = Screen(handle->transform()->position());
  EXPECT_NEAR(handleOnScreen.x, OnCircle(90).x, 0.5f);
  EXPECT_NEAR(handleOnScreen.y, OnCircle(90).y, 0.5f);
  Lift();
}

TEST_F(RotateTouchDriverTest, AnUnlimitedWheelWindsThroughTurnsAndALimitedOneStopsAtItsLimit) {
  Grab();
  for (int step = 1; step <= 16; ++step) {
    Touch(TouchPhase::Moved, OnCircle(45.0f * static_cast<float>(step)));
    Hold(4);
  }
  EXPECT_NEAR(handle->desiredAngle(), 720.0f, 0.01f);
  EXPECT_NEAR(Angle(), 720.0f, 0.01f);
  Hold(15);  // still, so it leaves with no spin
  Lift();
  WaitForRest();
  EXPECT_EQ(Angle(), 720.0f);

  wheel->rotator.SetRotationToAngle(0.0f);
  wheel->limits.limitRotation = true;
  wheel->limits.minAngle = 0.0f;
  wheel->limits.maxAngle = 90.0f;
  Grab();
  for (int step = 1; step <= 4; ++step) {
    Touch(TouchPhase::Moved, OnCircle(45.0f * static_cast<float>(step)));
    Hold(4);
  }
  EXPECT_FLOAT_EQ(handle->desiredAngle(), 90.0f);
  // The finger went on to 180 degrees but the goal kept none of the excess: coming back to 45 turns it
  // all the way down to its minimum.
  Touch(TouchPhase::Moved, OnCircle(45.0f));
  EXPECT_NEAR(handle->desiredAngle(), 0.0f, 0.01f);
  Lift();
}

TEST_F(RotateTouchDriverTest, ReleaseSnapsWithTheSpinItHad) {
  handle->config->releaseOverDist = false;
  Grab();
  Touch(TouchPhase::Moved, OnCircle(170));
  Hold(13);
  Lift();
  const float releasedAt = Angle();
  ASSERT_LT(releasedAt, 170.0f);
  EXPECT_EQ(wheel->rotator.CurrentState(), MoverRotator::State::Snapping);
  EXPECT_FLOAT_EQ(wheel->rotator.snapMotion.pos, releasedAt);
  EXPECT_NEAR(wheel->rotator.snapMotion.vel, 700.0f, 10.0f);
  EXPECT_FALSE(wheel->rotator.snapMotion.isCaptured());  // faster than 360 degrees a second
  WaitForRest();
  EXPECT_FALSE(wheel->IsMoving());
  EXPECT_GT(Angle(), releasedAt);
  EXPECT_EQ(std::fmod(Angle(), 90.0f), 0.0f);
}

TEST_F(RotateTouchDriverTest, TheHandleLetsGoWhenTheFingerStraysFourUnitsFromTheGrabbedPoint) {
  struct Row {
    float fingerX;
    bool released;
  };
  for (const Row& row : {Row{5.9f, false}, Row{6.1f, true}}) {
    Grab();
    Touch(TouchPhase::Moved, Screen({row.fingerX, 0, 0}));
    EXPECT_EQ(handle->touching(), !row.released) << row.fingerX;
    EXPECT_EQ(Owner() == handle, !row.released) << row.fingerX;
    Lift();
    WaitForRest();
  }
}

TEST_F(RotateTouchDriverTest, ALockedWheelIsNotGrabbed) {
  wheel->Lock();
  Touch(TouchPhase::Began, OnCircle(0));
  EXPECT_EQ(Owner(), nullptr);
  EXPECT_FALSE(handle->touching());
  EXPECT_FALSE(handle->CanHandleTap(*input->touchInput.GetTouchForFingerId(0)));
  EXPECT_EQ(handle->GetDriverName(), "RotateHandle");
  Lift();
}

// A turntable about world up, seen from above and in front, with its handle on its right.
class TurntableTest : public HandleFixture {
 protected:
  void SetUp() override {
    HandleFixture::SetUp();
    target->SetPosition({0, 10, -10});
    target->SetRotation(Quaternion::Euler(45, 0, 0));  // looking down at 45 degrees
    table = MakeMover("Table", Vector3::zero, [](Mover& m) {
      m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.rotationAxis = {0, 1, 0};
    });
    handle = Handle<RotateTouchDriver>(table, {1.5f, 0, 0});
    StartInput();
  }
  Mover* table = nullptr;
  RotateTouchDriver* handle = nullptr;
};

TEST_F(TurntableTest, GrabbingARestingPieceTurnsItAFewDegreesTheWayTheFingerPresses) {
  const Vector3 before = handle->transform()->position();
  Touch(TouchPhase::Began, Screen(before));
  ASSERT_EQ(Owner(), handle);
  EXPECT_FLOAT_EQ(std::fabs(handle->desiredAngle()), 4.0f);
  Hold(3);
  // Pressed into the screen on its right, the right side goes away from the camera.
  EXPECT_GT(handle->transform()->position().z, before.z);
  Lift();

  // Grabbed again while it still turns: no push.
  ASSERT_TRUE(table->IsMoving());
  Touch(TouchPhase::Began, Screen(handle->transform()->position()));
  ASSERT_EQ(Owner(), handle);
  EXPECT_FLOAT_EQ(handle->desiredAngle(), table->motionInfo.CurrentAngle);
  Lift();
}

}  // namespace

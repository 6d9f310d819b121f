/*
 * Works a camera rig by hand and checks the local pose it leaves on the movement target.
 * Following, region clamping and looking at a point all meet in that one position:
 * LookAtWorldPoint writes it directly, while StepFollow reads it, springs or snaps it towards a
 * followed object, holds it inside a region and writes it back. StepFollow is given a fixed 0.02
 * seconds, so its results can be worked out on paper. Only the starting pose and the target names
 * need real frames.
 */
#include "presentation/camera/CameraController.h"

#include "CameraRig.h"

namespace {

class CameraControllerTest : public WorldTest {
 protected:
  void SetUp() override { kit.Build(world); }

  CameraService* AddService(std::vector<CameraService::AspectRatioInfo> table) {
    return kit.AddService(std::move(table));
  }
  CameraTarget* AddTarget(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity) {
    return kit.AddTarget(name, position, rotation);
  }
  Transform* Followed(const Vector3& position) {
    GameObject* object = Make("Followed");
    object->transform()->SetPosition(position);
    return object->transform();
  }

  // Declared before the references below, since they bind to its pointers while the fixture is
  // constructed. Those pointers are null until SetUp calls Build; being references, they then show
  // the real objects.
  CameraRigKit kit;
  GameObject*& rigObject = kit.rigObject;
  GameObject*& space = kit.space;
  GameObject*& movement = kit.movement;
};

TEST_F(CameraControllerTest, WithNothingToFollowOrClampAStepWritesThePositionBackUnchanged) {
  // Depth 3 must survive too: flattening it to 0 belongs to following, not to a step as such.
  movement->transform()->SetLocalPosition(Vector3(1.5f, -2.0f, 3.0f));
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(1.5f, -2.0f, 3.0f));
}

TEST_F(CameraControllerTest, TheFollowSpringIsCriticallyDampedAndSnapsOnceClose) {
  rig->FollowObject(Followed(Vector3(1, 0, 0)), false);
  // k = 400, c = 40, dt = 0.02: v = 0.02 x 400 = 8, p = 0.16; then v = 8 + 0.02 x (336 - 320) = 8.32.
  rig->StepFollow(0.02f);
  EXPECT_NEAR(movement->transform()->localPosition().x, 0.16f, 1e-6f);
  EXPECT_NEAR(rig->_followSpringPreviousVelocity.x, 8.0f, 1e-5f);
  // The position moves with the new velocity, not the old one: 0.16 + 0.02 x 8.32 = 0.3264.
  rig->StepFollow(0.02f);
  EXPECT_NEAR(movement->transform()->localPosition().x, 0.3264f, 1e-5f);
  EXPECT_NEAR(rig->_followSpringPreviousVelocity.x, 8.32f, 1e-4f);

  float last = movement->transform()->localPosition().x;
  int steps = 2;
  // The exact comparison can only end the loop because the snap assigns the target itself; the
  // bound of 100 stops a spring that merely creeps closer.
  while (movement->transform()->localPosition().x != 1.0f && steps < 100) {
    rig->StepFollow(0.02f);
    const float x = movement->transform()->localPosition().x;
    EXPECT_GE(x, last);  // no overshoot, no swing back
    EXPECT_LE(x, 1.0f);
    last = x;
    ++steps;
  }
  // The gap is about 0.00127 after 28 spring steps and just under 0.001 after 29, so a changed
  // stiffness, damping or snap distance shows up in this count.
  EXPECT_EQ(steps, 30);  // 29 spring steps, then the snap
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(CameraControllerTest, ACloseFollowTargetSnapsAndFlattensDepth) {
  movement->transform()->SetLocalPosition(Vector3(2, 3, 7));
  // Only 0.0005 away in the plane; the depth gap of 7 does not hold back the snap.
  rig->FollowObject(Followed(Vector3(2.0005f, 3, 0)), false);
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(2.0005f, 3, 0));
  EXPECT_EQ(rig->_followSpringPreviousVelocity, Vector3::zero);
}

TEST_F(CameraControllerTest, FollowingWithTheOffsetKeptSnapsOnTheNextStep) {
  rigObject->transform()->SetPosition(Vector3(0, 1, 0));
  movement->transform()->SetLocalPosition(Vector3(2, 3, 7));
  Transform* followed = Followed(Vector3(5, 5, 0));
  rig->FollowObject(followed, true);
  // The offset is the followed object in the movement target's frame: (5, 5, 0) - (2, 4, 7).
  EXPECT_EQ(rig->_followTargetOffset, Vector3(3, 1, -7));
  // The kept offset makes the current x and y the goal already, so there is no distance to spring
  // over.
  rig->StepFollow(0.02f);
  // x and y from the rig root's frame, (5, 4, 0), less the offset; depth 0.
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(2, 3, 0));

  rig->StopFollowing();
  followed->SetPosition(Vector3(50, 50, 0));
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(2, 3, 0));
}

TEST_F(CameraControllerTest, ARegionClampsTheCentreEvenWithoutAFollowTarget) {
  AddService({});  // the region is measured in the rig root's frame
  GameObject* regionObject = Make("Region");
  regionObject->transform()->SetPosition(Vector3(1, 0, 0));
  regionObject->transform()->SetLocalScale(Vector3(4, 2, 1));
  auto* region = regionObject->AddComponent<CameraRegion>();
  rig->ConstrainToRegion(region);

  rig->LookAtWorldPoint(Vector3(10, -10, 0), false);
  // The region spans x from -1 to 3 and y from -1 to 1, so (10, -10) ends on its corner (3, -1).
  // LookAtWorldPoint itself does not clamp; the step after it does.
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(3, -1, 0));
  rig->LookAtWorldPoint(Vector3(1.5f, 0.5f, 0), false);
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(1.5f, 0.5f, 0));

  // The area it may show is the region grown by the view: size 10 at aspect 0.5625.
  camera->orthographicSize = 10.0f;
  // The half width of the view is 10 x 0.5625 = 5.625, added on both sides: 4 + 11.25 = 15.25.
  EXPECT_FLOAT_EQ(region->GetWidth(), 4.0f + 2.0f * 10.0f * 0.5625f);
  EXPECT_FLOAT_EQ(region->GetHeight(), 2.0f + 20.0f);

  rig->UnconstrainedMovement();
  rig->LookAtWorldPoint(Vector3(10, -10, 0), false);
  rig->StepFollow(0.02f);
  EXPECT_EQ(movement->transform()->localPosition(), Vector3(10, -10, 0));
}

TEST_F(CameraControllerTest, LookingAtAPointPlacesItInTheOrientationFrameAndKeepsDepthUnlessAsked) {
  space->transform()->SetPositionAndRotation(Vector3(1, 0, 0), Quaternion::Euler(0, 0, 90));
  movement->transform()->SetLocalPosition(Vector3(0, 0, -4));
  rig->LookAtWorldPoint(Vector3(1, 2, 6), false);
  // (0, 2, 6) from the frame's origin, turned back by 90 degrees about z: (2, 0, 6).
  const Vector3 flat = movement->transform()->localPosition();
  EXPECT_NEAR(flat.x, 2.0f, 1e-5f);
  EXPECT_NEAR(flat.y, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(flat.z, -4.0f);
  rig->LookAtWorldPoint(Vector3(1, 2, 6), true);
  EXPECT_NEAR(movement->transform()->localPosition().z, 6.0f, 1e-5f);

  const Quaternion turn = Quaternion::Euler(30, 45, 0);
  // Despite the name, the whole turn is applied in this one call.
  rig->RotateTowardsOrientation(turn);
  EXPECT_EQ(movement->transform()->localRotation(), turn);
}

TEST_F(CameraControllerTest, StartingResetsTheNamesAndTakesTheStartingPose) {
  CameraTarget::SetCurrentCameraTargetNames("Old", "Older");
  // Inactive while the target is assigned, so that the rig starts with it in place during the
  // frame below.
  rigObject->SetActive(false);
  CameraTarget* start = AddTarget("Opening", Vector3(4, 5, 6), Quaternion::Euler(35.26439f, 45, 0));
  rig->startingTarget = start;
  camera->orthographicSize = 7.0f;
  rigObject->SetActive(true);
  Frame();
  EXPECT_LT((movement->transform()->position() - Vector3(4, 5, 6)).magnitude(), 1e-5f);
  EXPECT_LT(Quaternion::Angle(movement->transform()->localRotation(), Quaternion::Euler(35.26439f, 45, 0)), 1e-2f);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), std::optional<std::string>("Opening"));
  // The starting pose covers position and turn but not the camera size.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);

  // A second rig, with no starting target, overwrites the shared names as it starts: "Opening"
  // gives way to the default, with an empty transition.
  auto* plain = Make("PlainRig")->AddComponent<CameraController>();
  Frame();
  (void)plain;
  EXPECT_EQ(CameraTarget::currentCameraTargetName, std::optional<std::string>("DefaultCameraTarget"));
  EXPECT_EQ(CameraTarget::transitioningToCameraTargetName, std::optional<std::string>(""));
}

}  // namespace

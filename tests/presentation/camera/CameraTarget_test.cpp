/*
 * Checks how camera targets move the shared rig: jumping to a pose, easing there in a routine,
 * cancelling each other and reporting names. A move takes its first step inside StartRoutine,
 * advances by the frame's time, sets the end pose once its progress passes the length, and runs
 * its end actions a frame later, which is when the current name changes. The names and the list of
 * targets are static, shared by all targets, so the order of starts, cancels and frames decides
 * what a test sees.
 */
#include "presentation/camera/CameraTarget.h"

#include "CameraRig.h"
#include "support/ScopedFastForward.h"

namespace {

using ZoomLevels = CameraTarget::ZoomLevels;
using Names = std::optional<std::string>;

// Red starts at 0.2, so half-way to a red of 1 reads 0.6.
const Color kStart(0.2f, 0.2f, 0.2f, 1.0f);

class CameraTargetTest : public WorldTest {
 protected:
  void SetUp() override {
    kit.Build(world);
    // Set before the service is added, as the service sizes the camera while it wakes.
    camera->SetAspect(0.5625f);
    service = AddService({Entry(0.5625f, 8.0f, 0.5f)});
    CameraRenderSettings::For(*camera)->backgroundColor = kStart;
    Frame(0.0f);  // the rig starts and the names are reset; a frame of no time, so moves start from 0
    // Both targets lie at depth 9 while the rig is at 0, so a move that wrongly takes the depth is
    // noticed. Only B sets the background colour.
    a = AddTarget("A", Vector3(4, 0, 9), Quaternion::Euler(0, 90, 0));
    b = AddTarget("B", Vector3(0, 4, 9), Quaternion::Euler(0, 0, 90));
    b->setBackgroundColorOnCamera = true;
    b->backgroundColor = Color(1, 0, 0, 1);
  }

  Vector3 Position() const { return movement->transform()->localPosition(); }
  Color Background() const { return CameraRenderSettings::Of(*camera).backgroundColor; }
  // Runs the routine on the target; its first step happens in this call.
  static bool Start(CameraTarget* host, Routine routine) { return host->StartRoutine(std::move(routine)).IsValid(); }

  static CameraService::AspectRatioInfo Entry(float aspect, float blocks, float closeZoom = 0.5f) {
    return CameraRigKit::Entry(aspect, blocks, closeZoom);
  }
  CameraService* AddService(std::vector<CameraService::AspectRatioInfo> table) {
    return kit.AddService(std::move(table));
  }
  CameraTarget* AddTarget(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity) {
    return kit.AddTarget(name, position, rotation);
  }

  static constexpr float kDefaultSize = 10.056629f;  // 8 blocks at 0.5625
  CameraService* service = nullptr;
  CameraTarget* a = nullptr;
  CameraTarget* b = nullptr;
  CameraRigKit kit;
  GameObject*& movement = kit.movement;
};

TEST_F(CameraTargetTest, LookAtJumpsThePositionAndColourButNotTheTurnOrSize) {
  movement->transform()->SetLocalPosition(Vector3(0, 0, -3));
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize, 1e-4f);
  b->LookAt();
  // B's depth of 9 is ignored and the rig keeps its own -3.
  EXPECT_EQ(Position(), Vector3(0, 4, -3));
  EXPECT_EQ(movement->transform()->localRotation(), Quaternion::identity);
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize, 1e-4f);
  EXPECT_EQ(Background(), Color(1, 0, 0, 1));
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));
  // A target that does not set the colour leaves it.
  a->LookAt();
  EXPECT_EQ(Background(), Color(1, 0, 0, 1));
}

TEST_F(CameraTargetTest, AZoomingMoveEasesPositionTurnSizeAndColourThenNamesItself) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  ASSERT_TRUE(Start(b, b->MoveToWithZoom(1.0f, linear, ZoomLevels::Close)));
  // While a move runs, the formatted name shows where it came from and where it is going.
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("DefaultCameraTarget -> B"));
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_NEAR(Position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(Position().z, 0.0f, 1e-5f);  // a plane move keeps the depth
  // Close halves the default size, so half-way the camera is at three quarters of it, about 7.54.
  EXPECT_NEAR(camera->orthographicSize, (kDefaultSize + kDefaultSize * 0.5f) * 0.5f, 1e-4f);
  EXPECT_NEAR(Background().r, 0.6f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(movement->transform()->localRotation(), Quaternion::identity), 45.0f, 1e-2f);
  // Progress goes from 0.5 to 0.75, then 1.0, then 1.25. Reaching the length exactly does not end
  // the move; passing it does.
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);  // the progress passes the length: the end pose
  EXPECT_TRUE(b->animationInProgress() == false);
  EXPECT_EQ(Position(), Vector3(0, 4, 0));
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize * 0.5f, 1e-4f);
  EXPECT_EQ(Background(), Color(1, 0, 0, 1));
  // The flag is already cleared, but the name changes only with the end actions, a frame later.
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("DefaultCameraTarget -> B"));
  Frame(0.25f);  // the end actions
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));

  // A move with no zoom level returns the camera to the default size; this one does not turn the rig.
  const Quaternion turned = movement->transform()->localRotation();
  ASSERT_TRUE(Start(a, a->MoveToWithZoomNoRotation(0.0f, linear, ZoomLevels::Default)));
  Frame(0.25f);
  // The factor applies to the service's own size, not the current one; otherwise a factor of 1
  // would leave the camera at half.
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize, 1e-4f);
  EXPECT_EQ(movement->transform()->localRotation(), turned);
}

TEST_F(CameraTargetTest, UnderFastForwardAZoomingMoveLandsInTheCallWithoutTurnOrSize) {
  ScopedFastForward fastForward;
  const float size = camera->orthographicSize;
  // The routine jumps to its end in its first step, so Start reports nothing running. Position,
  // colour and name land at once; turn and size are left alone.
  EXPECT_FALSE(Start(b, b->MoveToWithZoom(2.0f, AnimationCurve::Linear(0, 0, 1, 1), ZoomLevels::Wide)));
  EXPECT_EQ(Position(), Vector3(0, 4, 0));
  EXPECT_EQ(Background(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(camera->orthographicSize, size);
  EXPECT_EQ(movement->transform()->localRotation(), Quaternion::identity);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));

  // The depth move takes the target's depth even when jumping.
  EXPECT_FALSE(Start(a, a->MoveToWithZAxis(2.0f, AnimationCurve::Linear(0, 0, 1, 1))));
  EXPECT_EQ(Position(), Vector3(4, 0, 9));
}

TEST_F(CameraTargetTest, AMoveOfNoLengthReachesItsEndOnTheFirstFrame) {
  // Replaces SetUp's frame of no time, so that the first step inside Start has time to add and
  // passes a length of 0 straight away.
  Frame();
  ASSERT_TRUE(Start(a, a->MoveTo(0.0f, AnimationCurve::Linear(0, 0, 1, 1))));
  EXPECT_EQ(Position(), Vector3(4, 0, 0));
  EXPECT_FALSE(a->animationInProgress());
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("DefaultCameraTarget -> A"));
  Frame();
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("A"));
}

TEST_F(CameraTargetTest, AnOvershootingCurveNeverCarriesAnythingPastTheTarget) {
  AnimationCurve overshoot{{0.0f, 0.0f}, {0.5f, 1.6f}, {1.0f, 1.0f}};
  ASSERT_TRUE(Start(b, b->MoveToWithZoom(1.0f, overshoot, ZoomLevels::Close)));
  Frame(0.5f);
  // The curve gives 1.6 here. Unclamped, y would be 6.4, the size a fifth of the default and red
  // 1.48; clamped to 1, they are the target's own values.
  EXPECT_EQ(Position(), Vector3(0, 4, 0));
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize * 0.5f, 1e-4f);
  EXPECT_EQ(Background(), Color(1, 0, 0, 1));
}

TEST_F(CameraTargetTest, ANewMoveCancelsTheRunningOneWhichNamesItselfUntilTheNewOneEnds) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  ASSERT_TRUE(Start(a, a->MoveTo(1.0f, linear)));
  Frame(0.25f);
  // Starting B clears A's flag at once, but A's routine is still alive and notices only when it is
  // next stepped.
  ASSERT_TRUE(Start(b, b->MoveTo(1.0f, linear)));
  EXPECT_FALSE(a->animationInProgress());
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("DefaultCameraTarget -> B"));
  Frame(0.25f);  // A's routine sees its flag cleared and runs its end actions
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("A"));
  // B has had one frame of 0.25 so far. Its progress passes 1 on the fourth of these five, and the
  // fifth runs its end actions, replacing the name A left behind.
  for (int i = 0; i < 5; ++i) Frame(0.25f);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));
  EXPECT_EQ(Position(), Vector3(0, 4, 0));
}

TEST_F(CameraTargetTest, TwoMovesOnOneTargetStepTheSharedStateTwiceAFrame) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  ASSERT_TRUE(Start(a, a->MoveTo(1.0f, linear)));
  // A move cancels those of other targets, not one on its own target, so both routines run on and
  // each adds the frame's time to the same progress.
  ASSERT_TRUE(Start(a, a->MoveTo(1.0f, linear)));
  Frame(0.25f);
  // Two steps of 0.25 make a progress of 0.5, and half of 4 is 2.
  EXPECT_NEAR(Position().x, 2.0f, 1e-5f);  // half-way after a quarter of the time
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(Position(), Vector3(4, 0, 0));
  EXPECT_FALSE(a->animationInProgress());
}

TEST_F(CameraTargetTest, DestroyingOneTargetLeavesTheOthersListedSoTheyCanStillBeCancelled) {
  CameraTarget* c = AddTarget("C", Vector3(-4, 0, 0));
  ASSERT_EQ(CameraTarget::allCameraTargets.size(), 3u);
  ASSERT_TRUE(Start(b, b->MoveTo(1.0f, AnimationCurve::Linear(0, 0, 1, 1))));
  // A is first in the list. Removing it must leave B and C registered, or C could no longer reach
  // B to cancel it.
  Destroy(a->gameObject());
  Frame(0.25f);
  ASSERT_EQ(CameraTarget::allCameraTargets.size(), 2u);
  c->CancelOtherCameraMovements();
  EXPECT_FALSE(b->animationInProgress());
  Frame(0.25f);
  // A cancelled move still runs its end actions, so B becomes the current name although the rig
  // stopped at y = 1 of 4.
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));
  EXPECT_NEAR(Position().y, 1.0f, 1e-5f);  // stopped where the cancelled move stood

  b->gameObject()->SetActive(false);
  EXPECT_EQ(CameraTarget::allCameraTargets.size(), 1u);
  b->gameObject()->SetActive(true);
  // Activating an active object must not list its target a second time: C and B make two, not
  // three.
  b->gameObject()->SetActive(true);
  EXPECT_EQ(CameraTarget::allCameraTargets.size(), 2u);
}

TEST_F(CameraTargetTest, FormattedNamesBeforeAnyRigAndWithOnlyTheTransitionSet) {
  // The rig started in SetUp has already set the names, so they are cleared to reach the state
  // before any rig.
  CameraTarget::ResetProcessState();
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), std::nullopt);
  CameraTarget::SetCurrentCameraTargetNames(std::nullopt, "B");
  // A missing current name is shown as empty text before the arrow, whereas a missing transition
  // drops the arrow altogether.
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names(" -> B"));
  CameraTarget::SetCurrentCameraTargetNames("A", std::nullopt);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("A"));
}

TEST_F(CameraTargetTest, AProxyRunsItsTargetsMoveAndEndsWithIt) {
  auto* proxy = Make("Proxy")->AddComponent<CameraTargetProxy>();
  proxy->targetCamera = b;
  RoutineHandle handle = proxy->StartRoutine(proxy->MoveToWithZoom(0.5f, AnimationCurve::Linear(0, 0, 1, 1), ZoomLevels::Close));
  ASSERT_TRUE(handle.IsValid());
  // Progress reaches 0.5 on the second frame, passes it on the third, and the fourth runs the end
  // actions that set the name.
  for (int i = 0; i < 4; ++i) Frame(0.25f);
  EXPECT_EQ(Position(), Vector3(0, 4, 0));
  EXPECT_NEAR(camera->orthographicSize, kDefaultSize * 0.5f, 1e-4f);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), Names("B"));

  proxy->targetCamera = nullptr;
  // With no target to pass the move on to, the proxy's routine ends in its first step, so the
  // handle is not valid.
  EXPECT_FALSE(proxy->StartRoutine(proxy->MoveTo(1.0f, AnimationCurve::Linear(0, 0, 1, 1))).IsValid());
}

}  // namespace

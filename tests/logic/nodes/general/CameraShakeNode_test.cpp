/*
 * Runs a CameraShakeNode between a bookmark and a tracing node, and reads what it writes into a
 * CameraShake component. While running, the node copies its limits to the component and feeds it
 * the severity curve; at the end it sets the shake to 0 and the camera returns to its pose.
 * Fast-forward and a missing component are covered too.
 */
#include "logic/nodes/general/CameraShakeNode.h"

#include "logic/GraphBuilder.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class CameraShakeNodeTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    shaken = Make("Camera")->transform();
    // The pose differs from the identity, so putting the camera back cannot be confused with
    // resetting it to zero.
    shaken->SetLocalPositionAndRotation(Vector3(0, 0, -40), Quaternion::Euler(0, 0, 5));
    shake = Make("Shake")->AddComponent<CameraShake>();
    shake->shake = 0.0f;
    shake->cameraMovementTransform = shaken;
    start = AddNode<Bookmark>("Start");
    node = AddNode<CameraShakeNode>("shake");
    Connect(start, node);
    Connect(node, AddNode<Instant>("after"));
    node->shake = shake;
    node->duration = 1.0f;
    // Severity falls from 1 to 0 over the one second of duration, so half a second in it is 0.5.
    node->severityCurve = AnimationCurve::Linear(0, 1, 1, 0);
    node->maxRotationDeg = 6.0f;
    node->maxOffsetTrans = 0.5f;
    node->shakeTrans = false;
    node->timeScale = 3.0f;
  }

  Transform* shaken = nullptr;
  CameraShake* shake = nullptr;
  Bookmark* start = nullptr;
  CameraShakeNode* node = nullptr;
};

TEST_F(CameraShakeNodeTest, DrivesTheShakeAlongItsCurveThenPutsTheCameraBack) {
  StartGraph();
  service->PlayFromBookmark(start);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(node->status, Status::Running);
  // The tolerance of 0.3 leaves room for a value that is one frame ahead or behind, which at 0.25
  // s a frame shifts the severity by 0.25.
  EXPECT_NEAR(shake->shake, 0.5f, 0.3f);  // falling along the curve
  // One rotation limit on the node serves both yaw and roll, and one offset limit serves both
  // axes, even though translation is switched off.
  EXPECT_FLOAT_EQ(shake->maxYaw, 6.0f);
  EXPECT_FLOAT_EQ(shake->maxRoll, 6.0f);
  EXPECT_FLOAT_EQ(shake->maxXOffset, 0.5f);
  EXPECT_FLOAT_EQ(shake->maxYOffset, 0.5f);
  EXPECT_FALSE(shake->useTranslation);
  EXPECT_FLOAT_EQ(shake->timeScale, 3.0f);
  EXPECT_NE(shaken->localRotation(), Quaternion::Euler(0, 0, 5));
  // This brings the total to 1.5 s, past the duration of 1 s.
  Frames(4, 0.25f);
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_EQ(shake->shake, 0.0f);
  // The comparison is exact: the saved pose has to be written back, since merely fading the shake
  // out could leave a small remainder.
  EXPECT_EQ(shaken->localPosition(), Vector3(0, 0, -40));
  EXPECT_EQ(shaken->localRotation(), Quaternion::Euler(0, 0, 5));
  EXPECT_EQ(node->info(), "Camera Shake 1 s");
}

TEST_F(CameraShakeNodeTest, FastForwardFinishesWithoutShaking) {
  StartGraph();
  ScopedFastForward fastForward;
  service->PlayFromBookmark(start);
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_EQ(shake->shake, 0.0f);
}

TEST_F(CameraShakeNodeTest, WithoutAShakeItLogsAndEndsInErrorWhileTheScriptGoesOn) {
  node->shake = nullptr;
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(start);
  EXPECT_EQ(node->status, Status::Error);
  EXPECT_TRUE(capture.Contains("CameraShakeNode doesn't have a valid CameraShake transform; getting the default one"))
      << capture.Dump();
  Frame();
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace logic_test

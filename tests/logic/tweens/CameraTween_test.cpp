/*
 * Tests the graph node that blends the level camera's projection into that of a target camera. The
 * fixture connects a bookmark to the tween and the tween to a recording node, so playing the
 * bookmark starts the blend and the trace shows whether the script went on. Frames with chosen
 * time steps then move the blend forward.
 */
#include "logic/tweens/CameraTween.h"

#include "core/ContentTypes.h"
#include "logic/GraphBuilder.h"
#include "logic/tweens/TweenService.h"
#include "presentation/camera/CameraService.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class CameraTweenTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    RegisterContentTypes();
    Make("Tweens")->AddComponent<TweenService>();
    GameObject* levelObject = Make("LevelCamera");
    levelObject->tag = "MainCamera";
    level = levelObject->AddComponent<Camera>();
    level->orthographicSize = 5.0f;
    Make("CameraService")->AddComponent<CameraService>();
    wideObject = Make("WideCamera");
    auto* wide = wideObject->AddComponent<Camera>();
    wide->orthographic = false;
    wide->fieldOfView = 30.0f;
    // This camera only lends its projection, so it need not render.
    wide->SetEnabled(false);
    // Both matrices are copied before any blend changes the level camera, to serve as fixed end
    // points.
    from = level->projectionMatrix();
    to = wide->projectionMatrix();
    start = AddNode<Bookmark>("Start");
    tween = AddNode<CameraTween>("tween");
    Connect(start, tween);
    Connect(tween, AddNode<Instant>("after"));
    tween->target = wideObject;
  }

  Camera* level = nullptr;
  GameObject* wideObject = nullptr;
  Matrix4x4 from, to;
  Bookmark* start = nullptr;
  CameraTween* tween = nullptr;
};

TEST_F(CameraTweenTest, TheProjectionBlendsToTheOtherCamerasAndTheNodeEndsWithIt) {
  tween->duration = 1.0f;
  StartGraph();
  Frame(0.0f);  // the blend's first step, inside the start, takes no time
  service->PlayFromBookmark(start);
  EXPECT_EQ(tween->status, Status::Running);
  // Two steps of 0.25 s are half of the one-second duration, so the element lies midway between
  // both matrices; two more complete it.
  Frames(2, 0.25f);
  EXPECT_NEAR(level->projectionMatrix()(0, 0), (from(0, 0) + to(0, 0)) * 0.5f, 1e-5f);
  EXPECT_FALSE(level->orthographic);
  Frames(2, 0.25f);
  EXPECT_NEAR(level->projectionMatrix()(3, 2), to(3, 2), 1e-5f);
  Frame();
  EXPECT_EQ(tween->status, Status::Finish);
  EXPECT_EQ(tween->icon(), "\uF030");
}

// The node's end and the blend are separate here: the node is finished inside the play call, while
// the projection still needs frames. Five steps of 0.25 s make 1.25 s, more than the duration.
TEST_F(CameraTweenTest, UnderFastForwardTheNodeFinishesAtOnceWhileTheBlendRunsOn) {
  tween->duration = 1.0f;
  StartGraph();
  {
    ScopedFastForward fastForward;
    service->PlayFromBookmark(start);
    EXPECT_EQ(tween->status, Status::Finish);
  }
  EXPECT_NE(level->projectionMatrix()(0, 0), to(0, 0));
  Frames(5, 0.25f);
  EXPECT_NEAR(level->projectionMatrix()(0, 0), to(0, 0), 1e-5f);
}

// A null target leaves the projection untouched, but the node still finishes, so the one after it
// runs.
TEST_F(CameraTweenTest, WithoutATargetCameraNothingBlendsAndTheScriptGoesOn) {
  tween->target = nullptr;
  StartGraph();
  service->PlayFromBookmark(start);
  Frame();
  EXPECT_EQ(tween->status, Status::Finish);
  EXPECT_FALSE(level->hasCustomProjection());
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace logic_test

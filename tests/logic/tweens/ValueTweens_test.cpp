/*
 * Checks nodes that animate a single number: material alpha, canvas group alpha and the
 * orthographic size of the camera. The nodes are run by hand, with Run for the start and
 * TickUntilDone for the rest, so no sequencer is involved. The canvas group and camera tweens
 * advance when ExecuteTask is called after a frame, whereas the alpha tween moves on with the
 * frames alone. Run can also wrap the start in fast-forward, where the end value must be in place
 * on return.
 */
#include "core/ContentTypes.h"
#include "engine/render/MeshRenderer.h"
#include "logic/GraphBuilder.h"
#include "logic/tweens/AlphaTween.h"
#include "logic/tweens/CameraSize.h"
#include "logic/tweens/CanvasGroupAlphaTween.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class ValueTweensTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    RegisterContentTypes();
  }
  // Execute or fast-forward a node outside a script.
  template <class T>
  T* Run(T* node, bool fastForward = false) {
    // The guard covers only the start of the node; fast-forward does not reach ticks made after
    // this returns.
    ScopedFastForward guard(fastForward);
    node->BeginExecute();
    return node;
  }
  // Ticks a node once per frame, as the sequencer does, until it ends; the frames it took.
  int TickUntilDone(TaskNode* node, float dt = 1.0f / 60.0f, int limit = 1000) {
    int frames = 0;
    // The limit keeps a node that does not end from hanging the test. A node that has already
    // ended gives 0 frames.
    while (node->status == Status::Running && frames < limit) {
      // Time has to move before the tick, since the node works out its progress from it.
      Frame(dt);
      node->ExecuteTask();
      ++frames;
    }
    return frames;
  }
};

// --- AlphaTween

TEST_F(ValueTweensTest, AnAlphaTweenEndsExactlyOnTheEndAlphaWithoutTouchingSharedMaterials) {
  Material shared;
  shared.SetFloat(AlphaTween::MAX_ALPHA_PROPERTY, 0.25f);
  auto* first = Make("First")->AddComponent<MeshRenderer>();
  auto* second = Make("Second")->AddComponent<MeshRenderer>();
  Material other;
  first->SetSharedMaterials({&shared, &other});
  second->SetSharedMaterial(&shared);
  auto* fade = AddNode<AlphaTween>("fade");
  fade->startAlpha = 0.2f;
  fade->endAlpha = 0.7f;
  fade->duration = 0.1f;  // frames of 0.03 s step t by 0.3: the last blend is at 0.9
  // The empty entry must not stop the others from fading, and the first renderer brings two
  // materials, both of which have to change.
  fade->renderers = {first, second, nullptr};
  EXPECT_EQ(fade->info(), "Alpha Tween: 0.2 - 0.7 in 0.1 seconds");

  Run(fade);
  EXPECT_EQ(fade->status, Status::Running);
  EXPECT_FLOAT_EQ(first->material()->GetFloat(AlphaTween::MAX_ALPHA_PROPERTY), 0.2f);
  Frames(4, 0.03f);
  EXPECT_EQ(fade->status, Status::Running);
  // After four frames t stands at three steps of 0.3, giving 0.2 + 0.5 * 0.9 = 0.65. Another step
  // would pass 1, so the next frame has to land on the end alpha itself.
  EXPECT_FLOAT_EQ(second->material()->GetFloat(AlphaTween::MAX_ALPHA_PROPERTY), 0.65f);  // t = 0.9
  Frame(0.03f);
  EXPECT_EQ(fade->status, Status::Finish);
  for (Renderer* renderer : {static_cast<Renderer*>(first), static_cast<Renderer*>(second)})
    for (Material* material : renderer->materials()) {
      // The fade must write to the renderer's own copies; writing to the shared material would
      // change everything else that uses it.
      EXPECT_TRUE(renderer->IsOwnMaterial(material));
      EXPECT_EQ(material->GetFloat(AlphaTween::MAX_ALPHA_PROPERTY), 0.7f);
    }
  EXPECT_EQ(shared.GetFloat(AlphaTween::MAX_ALPHA_PROPERTY), 0.25f);
}

TEST_F(ValueTweensTest, AFastForwardedAlphaTweenSetsTheEndAlphaBeforeReturning) {
  auto* block = Make("Block")->AddComponent<MeshRenderer>();
  Material shared;
  block->SetSharedMaterial(&shared);
  auto* fade = AddNode<AlphaTween>("fade");
  fade->endAlpha = 0.4f;
  fade->renderers = {block};
  Run(fade, true);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_FLOAT_EQ(block->material()->GetFloat(AlphaTween::MAX_ALPHA_PROPERTY), 0.4f);
}

// --- CanvasGroupAlphaTween

TEST_F(ValueTweensTest, ACanvasGroupFadesInUnscaledTimeAlongALinearCurveByDefault) {
  auto* group = Make("Panel")->AddComponent<UICanvasGroup>();
  group->alpha = 0.0f;
  auto* fade = AddNode<CanvasGroupAlphaTween>("fade");
  fade->canvasGroup = group;
  fade->duration = 1.0f;
  EXPECT_EQ(fade->info(), "CanvasAlphaTween\nPanel");
  Run(fade);
  EXPECT_EQ(fade->status, Status::Running);
  Time::SetTimeScale(0.0f);  // paused: the fade goes on
  Frame(0.5f);
  fade->ExecuteTask();
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // Half of the one-second fade is already done, so a single tick of 0.5 s completes it.
  EXPECT_EQ(TickUntilDone(fade, 0.5f), 1);
  // The time scale is global, so it is put back before the checks that follow.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(ValueTweensTest, ACanvasGroupTweenWithoutTimeOrInFastForwardEndsAtTheDestination) {
  for (const bool fastForward : {false, true}) {
    SCOPED_TRACE(fastForward);
    auto* group = Make("Panel")->AddComponent<UICanvasGroup>();
    auto* fade = AddNode<CanvasGroupAlphaTween>("fade");
    fade->canvasGroup = group;
    fade->destinationAlpha = 0.3f;
    fade->duration = fastForward ? 2.0f : 0.0f;
    Run(fade, fastForward);
    EXPECT_EQ(fade->status, Status::Finish);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
  }
  // With no group assigned, the caption loses its second line and the run ends in an error that is
  // logged once.
  auto* missing = AddNode<CanvasGroupAlphaTween>("missing");
  EXPECT_EQ(missing->info(), "CanvasAlphaTween");
  LogCapture capture;
  Run(missing);
  EXPECT_EQ(missing->status, Status::Error);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// --- CameraSize

TEST_F(ValueTweensTest, CameraSizeAnimatesTheCurrentCameraAgainFromItsSizeAtEachRun) {
  GameObject* cameraObject = Make("Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 5.0f;
  Frame();
  auto* resize = AddNode<CameraSize>("resize");
  resize->targetSize = 7.0f;
  resize->duration = 1.0f;
  EXPECT_EQ(resize->icon(), "\uF03D");

  // The same node runs twice, so a start size remembered from the first run would show up in the
  // second. After a quarter of the time the size is 5.5 when starting from 5, and 4 when starting
  // from 3.
  for (const float from : {5.0f, 3.0f}) {
    SCOPED_TRACE(from);
    camera->orthographicSize = from;
    Run(resize);
    EXPECT_EQ(resize->status, Status::Running);
    Frame(0.25f);
    resize->ExecuteTask();
    EXPECT_NEAR(camera->orthographicSize, from + (7.0f - from) * 0.25f, 1e-4f);
    // One of the four quarter-second frames has been used above, which leaves three.
    EXPECT_EQ(TickUntilDone(resize, 0.25f), 3);
    EXPECT_EQ(resize->status, Status::Finish);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.0f);
  }
}

TEST_F(ValueTweensTest, CameraSizeJumpsWithoutTimeOrInFastForwardAndNeedsACamera) {
  auto* resize = AddNode<CameraSize>("resize");
  LogCapture capture;
  // This run has to come before the camera is made below, as it relies on there being none.
  Run(resize);
  EXPECT_EQ(resize->status, Status::Error);
  EXPECT_EQ(capture.Count(LogLevel::Error, "CameraSize"), 1u);

  GameObject* cameraObject = Make("Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  Frame();
  for (const bool fastForward : {false, true}) {
    SCOPED_TRACE(fastForward);
    camera->orthographicSize = 5.0f;
    auto* jump = AddNode<CameraSize>("jump");
    jump->targetSize = 12.0f;
    jump->duration = fastForward ? 1.0f : 0.0f;
    Run(jump, fastForward);
    EXPECT_EQ(jump->status, Status::Finish);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
  }
}

}  // namespace
}  // namespace logic_test

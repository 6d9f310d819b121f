/*
 * Plays a RectTransformTween node on a panel under a canvas and checks the node's status and the
 * panel's size. SetUp builds the panel at 100 by 50, aims a one-second tween at it and starts the
 * graph, so a test changes only what it needs before PlayFromNode. Time then passes through
 * Frames, or not at all under fast-forward.
 */
#include "logic/tweens/RectTransformTween.h"
#include "support/ScopedFastForward.h"

#include "engine/ui/Canvas.h"
#include "logic/GraphBuilder.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class RectTransformTweenTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    Make("Canvas")->AddComponent<Canvas>();
    GameObject* panel = Make("Panel", GameObject::Find("Canvas"));
    rect = panel->AddComponent<RectTransform>();
    rect->sizeDelta = {100.0f, 50.0f};
    tween = AddNode<RectTransformTween>("resize");
    tween->tweenParameters.target = panel->transform();
    tween->tweenParameters.duration = 1.0f;
    tween->toSize = {300.0f, 250.0f};
    StartGraph();
  }
  RectTransform* rect = nullptr;
  RectTransformTween* tween = nullptr;
};

TEST_F(RectTransformTweenTest, ResizesAlongItsCurveAndFinishesOnTheTickAfterReachingTheEnd) {
  service->PlayFromNode(tween);
  EXPECT_EQ(tween->status, Status::Running);
  EXPECT_EQ(rect->size(), Vector2(100.0f, 50.0f));
  Frames(30, 1.0f / 60.0f);
  // Thirty frames of 1/60 s are half the duration: 100 to 300 is at 200 and 50 to 250 at 150.
  EXPECT_NEAR(rect->size().x, 200.0f, 1.0f);
  EXPECT_NEAR(rect->size().y, 150.0f, 1.0f);
  Frames(30, 1.0f / 60.0f);
  EXPECT_NEAR(rect->size().x, 300.0f, 1e-3f);
  Frames(2, 1.0f / 60.0f);
  EXPECT_EQ(tween->status, Status::Finish);
  EXPECT_EQ(rect->size(), Vector2(300.0f, 250.0f));
}

struct TypeCase {
  RectTransformTween::Type type;
  Vector2 end;
};

TEST_F(RectTransformTweenTest, WidthAndHeightKeepTheOtherSideWhateverToSizeSays) {
  const TypeCase cases[] = {{RectTransformTween::Type::Width, {300.0f, 50.0f}},
                            {RectTransformTween::Type::Height, {100.0f, 250.0f}},
                            {RectTransformTween::Type::Size, {300.0f, 250.0f}}};
  for (const TypeCase& c : cases) {
    // The cases share one panel, so without this reset the side that should be kept would still
    // hold the previous case's result.
    rect->sizeDelta = {100.0f, 50.0f};
    tween->type = c.type;
    ScopedFastForward fastForward;
    service->PlayFromNode(tween);
    EXPECT_EQ(tween->status, Status::Finish);  // within the step
    EXPECT_EQ(rect->size(), c.end) << static_cast<int>(c.type);
  }
}

TEST_F(RectTransformTweenTest, ATargetWithoutAnInterfaceRectangleEndsInError) {
  // This block is given no RectTransform, so the node has no size to animate.
  tween->tweenParameters.target = Make("Block")->transform();
  service->PlayFromNode(tween);
  EXPECT_EQ(tween->status, Status::Error);
}

}  // namespace
}  // namespace logic_test

/*
 * Moves an object frame by frame and checks which positions its trail keeps, and what ribbon is
 * drawn from them. A move by itself records nothing the tests rely on: the following Frame lets
 * the trail take the new place and drop old ones. The drawing test then renders the stage and
 * reads pixels at world points.
 */
#include "engine/render/TrailRenderer.h"

#include <cmath>

#include "engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

class TrailRendererTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    stage.Build();
    trail = Make("Tip")->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    trail->widthMultiplier = 0.6f;
  }
  void MoveTo(float x, float y) { trail->transform()->SetPosition({x, y, 0.0f}); }
  Material* NewMaterial(const Color& color, bool unlit = true, int queue = 2000) {
    return stage.NewMaterial(color, unlit, queue);
  }
  void Render() { stage.Render(); }
  Color32 PixelAt(int x, int y) const { return stage.PixelAt(x, y); }
  Color32 PixelAtWorld(const Vector3& at) const { return stage.PixelAtWorld(at); }

  RenderStage stage{world};
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsPositionsAMinimumApartForItsTime) {
  // Eleven frames of 0.1 s make 1.1 s, less than the two seconds kept, so the count below depends
  // on distance alone.
  trail->time = 2.0f;
  for (int i = 0; i <= 10; ++i) {
    MoveTo(0.2f * static_cast<float>(i), 0.0f);
    Frame(0.1f);
  }
  // 0, 0.6, 1.2, 1.8 (every third step is half a unit on).
  ASSERT_EQ(trail->positionCount(), 4);
  EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 0.6f);
  Frames(30, 0.1f);  // standing still: the old ones fall away, and the place it stands is kept afresh
  ASSERT_EQ(trail->positionCount(), 1);
  // At 2.0 the object stood just 0.2 past the last kept position, too near to be kept. It appears
  // now because a new position is taken once the old ones have expired.
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 2.0f);
}

TEST_F(TrailRendererTest, TheOldestGoFirstWhenTheRingIsFull) {
  GameObject* object = Make("Small");
  // The object is inactive while the component is added, so the trail wakes with maxPositions
  // already set.
  object->SetActive(false);
  auto* small = object->AddComponent<TrailRenderer>();
  small->maxPositions = 3;
  // With no minimum distance every frame adds a position: 0 to 4 are offered, and a ring of three
  // ends with 2, 3 and 4, the oldest at index 0.
  small->minVertexDistance = 0.0f;
  object->SetActive(true);
  for (int i = 0; i < 5; ++i) {
    object->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    Frame();
  }
  ASSERT_EQ(small->positionCount(), 3);
  EXPECT_FLOAT_EQ(small->GetPosition(0).x, 2.0f);
  EXPECT_FLOAT_EQ(small->GetPosition(2).x, 4.0f);
}

TEST_F(TrailRendererTest, ATimeOfZeroKeepsAndDrawsNothing) {
  trail->time = 0.0f;
  for (int i = 0; i < 5; ++i) {
    MoveTo(static_cast<float>(i), 0.0f);
    Frame();
  }
  EXPECT_EQ(trail->positionCount(), 0);
  RenderGeometry geometry;
  RenderView view;
  EXPECT_FALSE(trail->GetGeometry(0, view, geometry));
}

TEST_F(TrailRendererTest, DrawsARibbonBehindTheObjectNarrowingAndFadingByAge) {
  trail->widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  trail->colorGradient = Gradient(Color::red, Color(1, 0, 0, 0));
  trail->SetSharedMaterial(NewMaterial(Color::white, true, RenderQueue::TRANSPARENT));
  // The last position is 0.8 s younger than the first, within the trail's one second, so the whole
  // path is still there to draw.
  for (int i = 0; i <= 8; ++i) {
    MoveTo(-2.0f + 0.5f * static_cast<float>(i), 1.0f);
    Frame(0.1f);
  }
  Render();
  // The object passed x = 1.8 about 0.04 s before the end and x = -1 0.6 s before, so the second
  // point is well into the fade but not yet gone.
  const Color32 nearHead = PixelAtWorld({1.8f, 1.0f, 0.0f});
  const Color32 older = PixelAtWorld({-1.0f, 1.0f, 0.0f});
  EXPECT_GT(nearHead.r, 200);
  EXPECT_GT(older.r, 0);
  EXPECT_LT(older.r, nearHead.r);
  EXPECT_EQ(PixelAtWorld({1.8f, 1.35f, 0.0f}), Color32(0, 0, 0, 255));  // past half the head's width of 0.6
}

}  // namespace

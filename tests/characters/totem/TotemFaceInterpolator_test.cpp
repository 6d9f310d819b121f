// The totem's move between two faces: where its base is along the way, the left-over time, the switch of
// the covered face, and the depth push in whole steps.
#include "characters/totem/TotemFaceInterpolator.h"

#include <memory>

#include "support/EngineTest.h"
#include "world/nav/NavFace.h"

namespace {

enum { kLeft = 0, kRight = 1 };

class TotemFaceInterpolatorTest : public EngineTest {
 protected:
  TotemFaceInterpolatorTest() : a(Vector3(0, 0, 0), Quaternion::identity, true, false), b(Vector3(1, 0, 0), Quaternion::identity, true, false) {}

  NavFace a;
  NavFace b;
  TotemFaceInterpolator move{nullptr};
};

TEST_F(TotemFaceInterpolatorTest, StartsAtRest) {
  EXPECT_TRUE(move.hasFinished());
}

TEST_F(TotemFaceInterpolatorTest, TheBaseSlidesToTheOriginEdgeThenFromTheDestinationEdgeAndReportsTheTimeLeftOver) {
  a.enable = false;
  move.TravelFromTo(&a, a.edges[kRight], &b, b.edges[kLeft], 0.1f, Quaternion::identity);
  EXPECT_TRUE(a.enable);  // the face it leaves is walkable again
  EXPECT_FALSE(move.hasFinished());
  struct Step {
    float dt;
    float x;
    float leftOver;
    NavFace* current;
  };
  const Step steps[] = {{0.025f, 0.25f, 0.0f, &a}, {0.025f, 0.5f, 0.0f, &a}, {0.03f, 0.8f, 0.0f, &b},
                        {0.05f, 1.0f, 0.03f, &b}};
  for (const Step& step : steps) {
    EXPECT_NEAR(move.Advance(step.dt), step.leftOver, 1e-5f);
    EXPECT_NEAR(move.position().x, step.x, 1e-4f);
    EXPECT_EQ(move.currentFace(), step.current);
  }
  EXPECT_TRUE(move.hasFinished());
}

TEST_F(TotemFaceInterpolatorTest, ThePassOverHalfwayCoversTheDestinationAndKeepsAFlatMoveUnturned) {
  const Quaternion start = Quaternion::Euler(0, 30, 0);
  move.TravelFromTo(&a, a.edges[kRight], &b, b.edges[kLeft], 0.1f, start);
  move.Advance(0.04f);
  EXPECT_LT(Quaternion::Angle(move.GetTotemsOrientation(), start), 0.01f);
  EXPECT_TRUE(b.enable);
  move.Advance(0.02f);
  EXPECT_LT(Quaternion::Angle(move.GetTotemsOrientation(), start), 0.01f);
  EXPECT_FALSE(b.enable);
  EXPECT_FALSE(move.needsTransitionToDestination);
}

TEST_F(TotemFaceInterpolatorTest, OverACornerTheTotemTurnsOnceWithTheFaces) {
  // The side face below a's +x edge: its up is +x, and its edge at the corner is its own left edge.
  NavFace side(Vector3(0.5f, -0.5f, 0), Quaternion::Euler(0, 0, -90), true, false);
  ASSERT_LT((side.edges[kLeft]->worldPosition - a.edges[kRight]->worldPosition).magnitude(), 1e-5f);
  move.TravelFromTo(&a, a.edges[kRight], &side, side.edges[kLeft], 0.1f, Quaternion::identity);
  move.Advance(0.06f);
  const Quaternion turned = move.GetTotemsOrientation();
  EXPECT_LT((turned * Vector3::up - Vector3::right).magnitude(), 1e-4f);
  EXPECT_LT(Quaternion::Angle(turned, Quaternion::identity), 90.01f);
}

TEST_F(TotemFaceInterpolatorTest, TheDepthPushIsTheFaceOffsetRoundedToWholeStepsAlongTheView) {
  struct Case {
    float faceOffset;
    float steps;
  };
  const Case cases[] = {{0.0f, 0.0f}, {-0.8f, 0.0f}, {-0.9f, -1.0f}, {-2.9f, -2.0f}, {-3.5f, -2.0f}};
  for (const Case& c : cases) {
    a.hasManualDepthOffset = true;
    a.manualDepthOffset = c.faceOffset;
    move.TravelFromTo(&a, a.edges[kRight], &a, a.edges[kRight], 0.0f, Quaternion::identity);
    move.Advance(1.0f);
    // Without a camera the view looks along world +z.
    EXPECT_NEAR(move.depthOffset().z, c.steps * TotemFaceInterpolator::kDepthStep, 1e-4f) << c.faceOffset;
    EXPECT_NEAR(move.depthOffset().x, 0.0f, 1e-6f);
  }
}

}  // namespace

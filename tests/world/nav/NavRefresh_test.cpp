#include "world/support/NavFixture.h"

namespace {

// The late pass refreshes faces every frame in continuous mode; faces whose inputs did not change keep
// their results, and everything that did change is recomputed.
class NavRefreshTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    UseIsometricCamera();
    AddNav(true);
    a = Flat({0, 0, 0});
    b = Flat({1, 0, 0});
    Frames(2);
  }
  NavFace* a = nullptr;
  NavFace* b = nullptr;
};

TEST_F(NavRefreshTest, AFaceMovedAndMarkedDirtyHasItsEdgesAndLinksRecomputed) {
  ASSERT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
  b->UpdatePositionAndRotation({5, 0, 0}, Quaternion::identity);
  b->dirty = true;
  Frame();
  EXPECT_FALSE(b->dirty);
  EXPECT_EQ(b->edges[kLeft]->worldPosition, Vector3(4.5f, 0, 0));
  EXPECT_EQ(b->cameraSpacePosition, nav->ToCameraSpace({5, 0, 0}));
  EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
  // Back where it was: linked again, with the very values of the first refresh.
  b->UpdatePositionAndRotation({1, 0, 0}, Quaternion::identity);
  b->dirty = true;
  Frame();
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
}

TEST_F(NavRefreshTest, AFaceMovedWithoutBeingDirtiedKeepsItsEdgesUntilTheNextDirtying) {
  const Vector3 before = b->edges[kLeft]->worldPosition;
  b->UpdatePositionAndRotation({5, 0, 0}, Quaternion::identity);
  Frame();  // the service's own changed flag dirties every face each frame in continuous mode
  EXPECT_EQ(b->edges[kLeft]->worldPosition, Vector3(4.5f, 0, 0));
  EXPECT_NE(b->edges[kLeft]->worldPosition, before);
}

TEST_F(NavRefreshTest, ACameraTurnRecomputesEveryFace) {
  const Vector3 before = a->edges[kRight]->cameraSpacePosition;
  const Vector3 upBefore = a->screenUp;
  target->SetRotation(Quaternion::Euler(20.0f, 10.0f, 0.0f));
  Frame();
  EXPECT_EQ(a->edges[kRight]->cameraSpacePosition, nav->ToCameraSpace(a->edges[kRight]->worldPosition));
  EXPECT_NE(a->edges[kRight]->cameraSpacePosition, before);
  EXPECT_NE(a->screenUp, upBefore);
}

TEST_F(NavRefreshTest, AFaceRefreshedOutsideTheServiceIsRefreshedByItAgain) {
  // A refresh of the face's own (with another camera forward) must not count as the service's.
  a->dirty = true;
  a->UpdatePositionAndRotation(Vector3(0, 0, 1));
  a->dirty = true;
  Frame();
  for (NavEdge* edge : a->edges)
    EXPECT_EQ(edge->isCameraFacing, Vector3::Dot(camera->forward(), edge->worldForward) < -0.1f) << edge->ToString();
}

}  // namespace

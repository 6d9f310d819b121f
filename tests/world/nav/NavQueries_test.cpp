#include "support/HandLinks.h"
#include "world/nav/NavBlockerPlane.h"
#include "world/support/NavFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;
using Faces = std::vector<NavFace*>;

class NavQueriesTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
  }
  // Three units apart on screen, so only hand-made links join them.
  NavFace* At(float x, float y = 0.0f) { return Flat({x * 3.0f, y * 3.0f, 0.0f}); }
  NavEdgeLink* Join(NavFace* a, int edgeA, NavFace* b, int edgeB, Link type = Link::Flat) {
    return HandLink(*nav, a->edges[edgeA], b->edges[edgeB], type);
  }
};

TEST_F(NavQueriesTest, ClosestToAWorldPointPrefersTheFirstRegisteredOfEquals) {
  EXPECT_EQ(nav->GetNavClosestToWorldPoint({0, 0, 0}), nullptr);
  NavFace* left = Flat({-1, 0, 0});
  NavFace* right = Flat({1, 0, 0});
  NavFace* far = Flat({5, 0, 0});
  EXPECT_EQ(nav->GetNavClosestToWorldPoint({0, 0, 0}), left);
  EXPECT_EQ(nav->GetNavClosestToWorldPoint({0.1f, 0, 0}), right);
  EXPECT_EQ(nav->GetNavClosestToWorldPoint({9, 0, 0}), far);
}

class ScreenPointTest : public NavQueriesTest {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    UseIsometricCamera();  // flat faces look up toward the camera
    AddNav();
  }
  Vector3 ScreenOf(const NavFace* face) const {
    const Vector3 p = camera->WorldToScreenPoint(face->worldPosition);
    return {p.x, p.y, 0.0f};
  }
};

TEST_F(ScreenPointTest, TheHighestFaceWithinAProjectedUnitWins) {
  NavFace* floor = Flat({0, 0, 0});
  // Two units higher, drawn just beside the floor face: moved back along the view, then a little aside.
  NavFace* top = Flat(Vector3(-2, 2, -2) + Vector3(0.3f, 0, 0));
  Frame();
  const Vector3 tap = ScreenOf(floor);
  EXPECT_EQ(nav->GetNavClosestToScreenPoint(tap), top);
  top->worldPosition = {0.3f, 0, 0};  // the same height as the floor: the nearer projection wins
  EXPECT_EQ(nav->GetNavClosestToScreenPoint(tap), floor);
  EXPECT_EQ(nav->GetNavClosestToScreenPoint(ScreenOf(top)), top);
  EXPECT_EQ(nav->GetNavClosestToScreenPoint(tap + Vector3(2000, 0, 0)), nullptr);
}

TEST_F(ScreenPointTest, AFaceWhoseUpLooksAwayIsNeverTaken) {
  NavFace* under = Flat({0, 0, 0}, Quaternion::Euler(180, 0, 0));
  Frame();
  ASSERT_GT(under->screenUp.z, 0.0f);
  EXPECT_EQ(nav->GetNavClosestToScreenPoint(ScreenOf(under)), nullptr);
}

TEST_F(NavQueriesTest, LinkBetweenFacesIsTheFirstInEdgeOrderOfAThenB) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  Frame();
  Join(a, kRight, b, kLeft);
  Join(a, kLeft, b, kFront);
  NavEdgeLink* first = Join(a, kLeft, b, kRight);  // a's left edge comes first, then b's right before its front
  EXPECT_EQ(nav->GetLink(a, b), first);
  EXPECT_EQ(nav->GetLink(a, c), nullptr);
  EXPECT_EQ(nav->GetLink(a, static_cast<const NavFace*>(nullptr)), nullptr);
}

TEST_F(NavQueriesTest, AllConnectedFacesAreDepthFirstWithinTheMaskAndSkipVisited) {
  NavFace* s = At(0);
  NavFace* a = At(1);
  NavFace* b = At(2);
  NavFace* stairs = At(0, 1);
  Frame();
  Join(s, kRight, a, kLeft);
  Join(a, kRight, b, kLeft);
  Join(s, kFront, stairs, kBack, Link::Stairs);
  struct Case {
    int mask;
    Faces visited;
    Faces expected;
  };
  for (const Case& c :
       {Case{1, {}, {s, a, b}}, Case{5, {}, {s, a, b, stairs}}, Case{5, {a}, {s, stairs}}, Case{2, {}, {s}}}) {
    Faces found;
    Faces visited = c.visited;
    nav->GetAllFacesConnectedTo(s, c.mask, found, visited);
    EXPECT_EQ(found, c.expected) << "mask " << c.mask;
  }
}

TEST_F(NavQueriesTest, FaceInADirectionIsDecidedByTheEdgeThatPointsThatWay) {
  NavFace* s = At(0);
  NavFace* right = At(1);
  NavFace* ahead = At(0, 1);
  Frame();
  Join(s, kRight, right, kLeft, Link::Stairs);
  Join(s, kLeft, ahead, kBack);  // another way round, but not along +z
  EXPECT_EQ(nav->GetConnectedFaceInDirection(s, Vector3::right, 15), right);
  EXPECT_EQ(nav->GetConnectedFaceInDirection(s, Vector3::right, 1), nullptr);
  EXPECT_EQ(nav->GetConnectedFaceInDirection(s, Vector3::forward, 15), nullptr);
  EXPECT_EQ(nav->GetConnectedFaceInDirection(s, Vector3(1, 0, 1).normalized(), 15), nullptr);
}

// s links to a (flat) and x (stairs); a links on to b (flat) and c (ladder); b links on to d (orientation).
class RadiusTest : public NavQueriesTest {
 protected:
  void SetUp() override {
    NavQueriesTest::SetUp();
    s = At(0);
    a = At(1);
    x = At(0, 1);
    b = At(2);
    c = At(1, 1);
    d = At(3);
    Frame();
    Join(s, kRight, a, kLeft);
    Join(s, kFront, x, kBack, Link::Stairs);
    Join(a, kRight, b, kLeft);
    Join(a, kFront, c, kBack, Link::Ladder);
    Join(b, kRight, d, kLeft, Link::OrientationChange);
  }
  NavFace *s, *a, *x, *b, *c, *d;
};

TEST_F(RadiusTest, MaskAndRadiusTradePlacesAtEveryLevel) {
  struct Case {
    int radius;
    int mask;
    Faces expected;
  };
  // Radius 1: the direct neighbours only (the next level runs with mask 0). Radius 2: then flat links
  // (mask 1, which also leads back to s), then mask 14 at radius 1. Radius 0: the next level runs with
  // every bit set.
  for (const Case& k : {Case{1, 15, {a, x}}, Case{1, 1, {a}}, Case{2, 15, {a, s, x, b, d}}, Case{0, 1, {a, s, b, c}},
                        Case{-1, 15, {}}}) {
    EXPECT_EQ(nav->GetConnectedFacesInRadius(s, k.radius, k.mask, 7), k.expected)
        << "radius " << k.radius << " mask " << k.mask;
  }
}

TEST_F(RadiusTest, BlockersOfTheNamedKindsSkipAConnection) {
  // Blockers are collected when navigation initialises, which these faces already did: make a new level.
  world.Renew();
  NavFixture::SetUp();
  GameObject* wall = Make("Wall");
  wall->transform()->SetPosition({1.5f, 0, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  wall->AddComponent<NavBlockerPlane>()->type = static_cast<int>(NavBlockerType::Totem);
  AddNav();
  faces.clear();
  s = At(0);
  a = At(1);
  Frame();
  Join(s, kRight, a, kLeft);
  EXPECT_EQ(nav->GetConnectedFacesInRadius(s, 1, 15, static_cast<int>(NavBlockerType::Totem)), Faces{});
  EXPECT_EQ(nav->GetConnectedFacesInRadius(s, 1, 15, static_cast<int>(NavBlockerType::Crow)), Faces{a});
}

TEST_F(NavQueriesTest, NoDoorsAnswerNoDoor) {
  NavFace* face = At(0);
  EXPECT_EQ(nav->GetDoorFromNavFace(face), nullptr);
  EXPECT_FALSE(nav->IsNavFaceOnDoor(face));
  EXPECT_FALSE(nav->IsNavFaceOnDoorOrNeighbour(face));
  EXPECT_FALSE(nav->CanEnterDoortem(nullptr));
}

}  // namespace

/*
 * Checks the two blockers that can forbid a connection between faces: a plane stops a segment that
 * crosses its rectangle, and a volume stops a connection with a face inside its box. Both stop
 * blocking while disabled.
 */
#include "world/nav/NavBlockerPlane.h"
#include "world/nav/NavBlockerVolume.h"
#include "world/support/NavFixture.h"

namespace {

class NavBlockerTest : public NavFixture {};

TEST_F(NavBlockerTest, PlaneBlocksOnlyCrossingsInsideItsRectangle) {
  auto* plane = Make("Plane")->AddComponent<NavBlockerPlane>();
  struct Case {
    Vector3 a, b;
    bool blocked;
  };
  // The rectangle lies in z = 0 and reaches just short of 0.5 from its centre. Starting on the
  // plane is no crossing; the slanted last row crosses at (0, 0.2, 0), which is inside.
  const Case cases[] = {
      {{0, 0, -1}, {0, 0, 1}, true},       {{0.6f, 0, -1}, {0.6f, 0, 1}, false}, {{0, 0, 0.005f}, {0, 0, 1}, false},
      {{0, 0, 1}, {0, 0, 2}, false},       {{0.5f, 0, -1}, {0.5f, 0, 1}, false}, {{0, 0, 0}, {0, 0, -1}, false},
      {{-1, 0.2f, -1}, {1, 0.2f, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(plane->IsBlockedConnection(c.a, c.b), c.blocked) << c.a << " " << c.b;
  NavFace f1({0, 0, -1}, Quaternion::identity, false, false);
  NavFace f2({0, 0, 1}, Quaternion::identity, false, false);
  EXPECT_TRUE(plane->IsBlockingConnection(f1, f2));
  plane->SetEnabled(false);
  EXPECT_FALSE(plane->IsBlockingConnection(f1, f2));
}

TEST_F(NavBlockerTest, VolumeIsAnAxisAlignedBoxThatFollowsItsTransform) {
  GameObject* box = Make("Box");
  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  auto* volume = box->AddComponent<NavBlockerVolume>();
  // The point is 0.636 from the centre along the diagonal, where a box turned by 45 degrees ends
  // at 0.5.
  NavFace inside({0.45f, 0, 0.45f}, Quaternion::identity, false, false);  // outside the turned box, inside the upright one
  NavFace outside({3, 0, 0}, Quaternion::identity, false, false);
  EXPECT_TRUE(volume->IsBlockingConnection(inside, outside));
  EXPECT_FALSE(volume->IsBlockingConnection(outside, outside));
  volume->SetEnabled(false);
  EXPECT_FALSE(volume->IsBlockingConnection(inside, outside));
  volume->SetEnabled(true);
  // Both faces share the point the box now covers.
  box->transform()->SetPosition({3, 0, 0});
  EXPECT_TRUE(volume->IsBlockingConnection(outside, outside));
}

}  // namespace

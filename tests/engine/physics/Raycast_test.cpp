/*
 * Casts rays along z at box colliders and checks the order, filtering and buffer handling of the
 * hits. The fixture creates colliders with their default size, one unit across, so a box at z = 5
 * is entered at 4.5. Callers pass the hit buffer, and its length limits how many hits are
 * returned.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class RaycastTest : public EngineTest {
 protected:
  BoxCollider* Box(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* go = Make(name);
    go->layer = layer;
    go->transform()->SetPosition(position);
    return go->AddComponent<BoxCollider>();
  }
};

TEST_F(RaycastTest, HitsComeNearestFirstWithPointAndNormal) {
  // The far box is created first, so the expected order can come only from sorting by distance.
  Box("far", {0, 0, 10});
  Box("near", {0, 0, 5});
  std::array<RaycastHit, 4> hits;
  const int count = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(hits[0].collider->gameObject()->name, "near");
  EXPECT_FLOAT_EQ(hits[0].distance, 4.5f);
  EXPECT_FLOAT_EQ(hits[0].normal.z, -1.0f);
  EXPECT_FLOAT_EQ(hits[1].point.z, 9.5f);
}

TEST_F(RaycastTest, LayersInactiveObjectsDisabledCollidersAndLengthFilter) {
  Box("other layer", {0, 0, 2}, 3);
  BoxCollider* off = Box("disabled", {0, 0, 3});
  off->SetEnabled(false);
  Box("inactive", {0, 0, 4})->gameObject()->SetActive(false);
  Box("too far", {0, 0, 50});
  std::array<RaycastHit, 4> hits;
  // The mask for layer 0 drops the first box and the length of 20 drops the last; the two between
  // are disabled or inactive.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 20.0f, 1 << 0), 0);
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, 20.0f, 1 << 3), 1);
}

TEST_F(RaycastTest, FullBufferKeepsTheNearestAndReportsTheTotal) {
  // The boxes run from z = 10 down to z = 2, so the nearest are created last. A buffer that kept
  // the first hits it found would fail.
  for (int i = 0; i < 5; ++i) Box("b" + std::to_string(i), {0, 0, 10.0f - 2.0f * static_cast<float>(i)});
  std::array<RaycastHit, 2> hits;
  int total = 0;
  // A mask of -1 has all its bits set and so accepts any layer.
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), hits, Physics::Infinity, -1, &total), 2);
  EXPECT_EQ(total, 5);
  EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
  EXPECT_FLOAT_EQ(hits[1].distance, 3.5f);
}

TEST_F(RaycastTest, TurnedAndScaledBoxes) {
  BoxCollider* box = Box("turned", {0, 0, 5});
  box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  box->transform()->SetLocalScale({2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  // The scaled box is 2 wide, and turned by 45 degrees it points an edge at the ray, half a
  // diagonal or about 1.414 before its centre.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);
  // Facing the other way, the box lies behind the origin and must not be hit.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
}

}  // namespace

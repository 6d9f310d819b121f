/*
 * Checks that a follower takes over only the position axes and rotation switched on for it, first
 * in world space and then in local space.
 */
#include "core/startup/SceneObjectHelpers.h"
#include "support/EngineTest.h"

namespace {

class CopyTransformTest : public EngineTest {};

TEST_F(CopyTransformTest, CopiesOnlyTheChosenAxesAndTheRotation) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  GameObject* source = Make("Source", parent);
  source->transform()->SetLocalPosition(Vector3(1, 2, 3));
  source->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  GameObject* follower = Make("Follower");
  follower->transform()->SetPosition(Vector3(7, 8, 9));
  auto* copy = follower->AddComponent<CopyTransform>();
  EXPECT_EQ(copy->target.get(), follower->transform());  // its own transform by default
  copy->source = source->transform();
  copy->positionX = true;
  copy->positionZ = true;
  Frame();
  // The source's world position is (10+1, 2, 3). X and Z are copied as 11 and 3, while Y keeps the
  // follower's own 8.
  EXPECT_EQ(follower->transform()->position(), Vector3(11, 8, 3));
  EXPECT_EQ(follower->transform()->rotation(), Quaternion::identity);

  copy->localSpace = true;
  copy->rotation = true;
  Frame();
  // In local space the parent's offset of 10 drops out, so X becomes 1; Y is still not chosen and
  // stays 8.
  EXPECT_EQ(follower->transform()->localPosition(), Vector3(1, 8, 3));
  EXPECT_EQ(follower->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
}

}  // namespace

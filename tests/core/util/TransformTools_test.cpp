/*
 * Checks moving an object between parents, either at once with its world pose kept, or later from
 * a pose recorded beforehand, and resetting chosen parts of its local transform. A record is made
 * relative to a coming parent and looked up by that parent's name, so it must exist before the
 * cached move is asked for.
 */
#include "core/util/TransformTools.h"
#include "support/Near.h"

#include "support/EngineTest.h"

namespace {

using engine::test::ExpectNear;

class TransformToolsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    home = Make("Home")->transform();
    home->SetPosition({1, 0, 0});
    away = Make("Shelf")->transform();
    away->SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 90, 0));
    piece = Make("Piece", home->gameObject())->AddComponent<TransformTools>();
    // One above home, which stands at (1, 0, 0), so the world position starts at (1, 1, 0).
    piece->transform()->SetLocalPosition({0, 1, 0});
  }
  Transform* home = nullptr;
  Transform* away = nullptr;
  TransformTools* piece = nullptr;
};

TEST_F(TransformToolsTest, ReparentKeepsTheWorldPose) {
  piece->Reparent(away);
  EXPECT_EQ(piece->transform()->parent(), away);
  ExpectNear(piece->transform()->position(), {1, 1, 0});
}

TEST_F(TransformToolsTest, ACachedPoseIsTheOneItHadUnderTheParentAndIsSharedByName) {
  piece->CacheLocalTransformForReparent(away);
  // Recording a pose does not move the piece or change its parent.
  EXPECT_EQ(piece->transform()->parent(), home);
  ExpectNear(piece->transform()->position(), {1, 1, 0});

  piece->transform()->SetLocalPosition({0, 9, 0});  // moved since: the record still holds
  piece->ReparentUsingCachedLocalTransform(away);
  EXPECT_EQ(piece->transform()->parent(), away);
  ExpectNear(piece->transform()->position(), {1, 1, 0});

  Transform* twin = Make("Shelf")->transform();  // another parent of the same name
  piece->ReparentUsingCachedLocalTransform(twin);
  EXPECT_EQ(piece->transform()->parent(), twin);
  // The twin has another pose, so the local position shows what was recorded: (1, 1, 0) less the
  // first shelf's (0, 5, 0) is (1, -4, 0), turned back by that shelf's 90 degrees.
  ExpectNear(piece->transform()->localPosition(), Quaternion::Inverse(Quaternion::Euler(0, 90, 0)) * Vector3(1, -4, 0));
}

TEST_F(TransformToolsTest, WithoutARecordNothingChanges) {
  LogCapture capture;
  piece->ReparentUsingCachedLocalTransform(away);
  EXPECT_EQ(piece->transform()->parent(), home);
  EXPECT_TRUE(capture.Contains("no pose recorded for parent Shelf")) << capture.Dump();
}

TEST_F(TransformToolsTest, ResetTouchesOnlyTheFlaggedParts) {
  Transform* t = piece->transform();
  t->SetLocalPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 30));
  t->SetLocalScale({2, 2, 2});
  // The flags stand for position, rotation and scale, in that order.
  piece->ResetLocalTransform(true, false, true);
  ExpectNear(t->localPosition(), Vector3::zero);
  ExpectNear(t->localScale(), Vector3::one);
  EXPECT_NE(t->localRotation(), Quaternion::identity);
  piece->ResetLocalTransform(false, true, false);
  EXPECT_EQ(t->localRotation(), Quaternion::identity);
}

}  // namespace

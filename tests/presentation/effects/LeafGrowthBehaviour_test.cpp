/*
 * Drives a leaf with SetLevel and reads back its pose and the stem line. The whole part of the
 * growth picks a pair of neighbouring targets and the fraction blends between them, so three
 * targets cover growth from 0 up to but not including 2. SetLevel acts within the call, so no
 * frame is run here.
 */
#include <cmath>
#include <limits>

#include "engine/render/LineRenderer.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace {

using engine::test::ExpectNear;

// A leaf with three target poses: up the y axis, growing and turning as it goes, and a stem from the root.
class LeafGrowthTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = Make("Root")->transform();
    root->SetPosition({0, -1, 0});
    for (int i = 0; i < 3; ++i) {
      GameObject* target = Make("Target" + std::to_string(i));
      target->transform()->SetPosition({0, 2.0f * i, 0});
      target->transform()->SetLocalScale(Vector3::one * (1.0f + i));
      target->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45.0f * i));
      targets.push_back(target);
    }
    GameObject* leafObject = Make("Leaf");
    line = leafObject->AddComponent<LineRenderer>();
    leaf = leafObject->AddComponent<LeafGrowthBehaviour>();
    leaf->targetPositions = {targets[0], targets[1], targets[2]};
    leaf->initPos = root;
  }

  Transform* root = nullptr;
  std::vector<GameObject*> targets;
  LineRenderer* line = nullptr;
  LeafGrowthBehaviour* leaf = nullptr;
};

TEST_F(LeafGrowthTest, TheLeafSitsBetweenTheTwoTargetsAroundItsGrowth) {
  struct Case {
    float growth;
    Vector3 position;
    float scale;
    float angle;
  };
  // For 1.25 the pair is targets 1 and 2: y is 2 + 0.25 * 2 = 2.5, the scale 2 + 0.25 = 2.25 and
  // the angle 45 + 0.25 * 45 = 56.25.
  for (const Case& c : {Case{0.0f, {0, 0, 0}, 1.0f, 0.0f}, Case{0.5f, {0, 1, 0}, 1.5f, 22.5f},
                        Case{1.25f, {0, 2.5f, 0}, 2.25f, 56.25f}, Case{1.999f, {0, 3.998f, 0}, 2.999f, 89.955f}}) {
    leaf->SetLevel(c.growth);
    ExpectNear(leaf->transform()->position(), c.position, 1e-3f);
    ExpectNear(leaf->transform()->localScale(), Vector3::one * c.scale, 1e-3f);
    EXPECT_LT(Quaternion::Angle(leaf->transform()->localRotation(), Quaternion::Euler(0, 0, c.angle)), 0.01f)
        << c.growth;
  }
}

TEST_F(LeafGrowthTest, AtOrPastTheLastTargetBelowZeroOrWithAMissingTargetNothingMoves) {
  leaf->SetLevel(0.5f);
  const Vector3 placed = leaf->transform()->position();
  // Growth 2 already has no next target to blend towards. NaN fails every ordered comparison, so a
  // range check has to be written such that failing it means rejection.
  for (float growth : {2.0f, 7.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    leaf->SetLevel(growth);
    ExpectNear(leaf->transform()->position(), placed);
  }
  leaf->targetPositions[1] = nullptr;
  // Growth 1.5 needs targets 1 and 2, so the emptied entry 1 stops the move.
  leaf->SetLevel(1.5f);
  ExpectNear(leaf->transform()->position(), placed);
}

TEST_F(LeafGrowthTest, WithRotateScaleTheScaleIsOnlyComputedForTheProp) {
  leaf->useRotateScale = true;
  leaf->SetLevel(0.5f);
  ExpectNear(leaf->DesiredScale, Vector3::one * 1.5f);
  ExpectNear(leaf->transform()->localScale(), Vector3::one);
}

TEST_F(LeafGrowthTest, TheStemRunsFromTheRootThroughTheTargetsReachedToTheLeaf) {
  leaf->SetLevel(0.5f);
  ASSERT_EQ(line->positionCount(), 4);  // i + 3
  ExpectNear(line->GetPosition(0), {0, -1, 0});
  ExpectNear(line->GetPosition(1), {0, 0, 0});
  // The upper target of the pair is on the line although the leaf at y = 1 is still short of it.
  ExpectNear(line->GetPosition(2), {0, 2, 0});
  ExpectNear(line->GetPosition(3), {0, 1, 0});
  leaf->SetLevel(1.5f);
  EXPECT_EQ(line->positionCount(), 5);
  leaf->doLineRenderer = false;
  // Growth 0.5 would bring the line back to 4 points; a count still at 5 shows it was not
  // rewritten.
  leaf->SetLevel(0.5f);
  EXPECT_EQ(line->positionCount(), 5);
}

}  // namespace

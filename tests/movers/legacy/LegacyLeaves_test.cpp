/*
 * Checks how legacy components turn the value of a dragger or wheel into the position or scale of
 * leaves. Each test builds a driver and its leaves, links them through the component, sets the
 * driver's value directly instead of by touch, runs a frame and reads the leaf's transform.
 */
#include <string>

#include "movers/legacy/LegacyRecords.h"
#include "movers/support/HandleFixture.h"
#include "movers/support/LegacyFixture.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "support/Near.h"

namespace {

using engine::test::ExpectNear;

// The legacy growing props with a leaf under them: three targets one unit apart up the y axis.
class LegacyLeavesTest : public HandleFixture {
 protected:
  // Only the leaf goes under the tree. The targets stand on their own at heights 0, 1 and 2, so a
  // growth of 0.5 puts the leaf at y 0.5.
  LeafGrowthBehaviour* LeafUnder(GameObject* tree) {
    auto* leaf = Make("Leaf", tree)->AddComponent<LeafGrowthBehaviour>();
    for (int i = 0; i < 3; ++i) {
      GameObject* target = Make("Target" + std::to_string(i));
      target->transform()->SetPosition({0, static_cast<float>(i), 0});
      leaf->targetPositions.emplace_back(target);
    }
    return leaf;
  }

  LegacyPieces legacy{world};
};

TEST_F(LegacyLeavesTest, TheDraggersTreeGrowsTheLeavesUnderIt) {
  auto* slider = legacy.Dragger("Slider", Vector3::zero, 0, 4);
  GameObject* treeObject = Make("Tree");
  LeafGrowthBehaviour* leaf = LeafUnder(treeObject);
  auto* tree = treeObject->AddComponent<DEPRECATED_TreeLevelDraggers>();
  tree->draggers = {Ref<DEPRECATED_DraggerDriver>(slider)};
  Frame();
  slider->ForceDisplacement(2.0f);
  Frame();
  ASSERT_EQ(tree->leaves.size(), 1u);
  EXPECT_EQ(tree->currentGrowth, 0.5f);
  ExpectNear(leaf->transform()->position(), {0, 0.5f, 0});
  slider->ForceDisplacement(0.0f);
  Frame();
  // Back at its minimum: one level, the middle target.
  ExpectNear(leaf->transform()->position(), {0, 1, 0});
}

TEST_F(LegacyLeavesTest, TheRotatorsTreeGrowsTheLeavesUnderItByItsTurn) {
  auto* wheel = legacy.Rotator("Wheel");
  GameObject* treeObject = Make("Tree");
  LeafGrowthBehaviour* leaf = LeafUnder(treeObject);
  auto* tree = treeObject->AddComponent<DEPRECATED_TreeLevelRotator>();
  tree->rotator = wheel;
  // Growth follows the size of the turn and not its sign: 135 / 90 = 1.5 levels, halfway between
  // the targets at 1 and 2.
  wheel->SetCurrentAngle(-135.0f);
  Frame();
  ExpectNear(leaf->transform()->position(), {0, 1.5f, 0});
}

TEST_F(LegacyLeavesTest, TheHackedRotatorTradesTwoSidesOfLeavesOverAHalfTurn) {
  auto* wheel = legacy.Rotator("Wheel");
  auto* a = Make("A")->AddComponent<LeafGrowthBehaviour>();
  auto* b = Make("B")->AddComponent<LeafGrowthBehaviour>();
  a->DesiredScale = b->DesiredScale = Vector3(1, 2, 3);
  auto* hack = Make("Hack")->AddComponent<DEPRECATED_LetsHackARotator>();
  hack->SideA = {a};
  hack->SideB = {b};
  hack->driver = wheel;
  // Whole turns drop out: 450 - 360 = 90, and 90 / 180 = 0.5, so both sides show half of (1, 2,
  // 3).
  wheel->SetCurrentAngle(-450.0f);  // a quarter turn past a whole one
  Frame();
  ExpectNear(a->transform()->localScale(), {0.5f, 1, 1.5f});
  ExpectNear(b->transform()->localScale(), {0.5f, 1, 1.5f});
  wheel->SetCurrentAngle(180.0f);
  Frame();
  ExpectNear(a->transform()->localScale(), Vector3::zero);
  ExpectNear(b->transform()->localScale(), {1, 2, 3});

  // Without its driver it leaves the leaves alone and says so once.
  hack->driver = nullptr;
  // The capture has to exist before the frames run, and three frames show that the error is not
  // repeated on each.
  engine::LogCapture log;
  Frames(3);
  ExpectNear(b->transform()->localScale(), {1, 2, 3});
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "stays idle"), 1u) << log.Dump();
}

}  // namespace

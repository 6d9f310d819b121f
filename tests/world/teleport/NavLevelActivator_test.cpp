/*
 * Checks how a growth value is turned into the one nav group left active, and when that switch
 * also puts a faceless character onto a face. The fixture registers three groups in index order,
 * so a bucket number is also the index of the group expected to show. The activator remembers its
 * last bucket, so the outcome of a call depends on the calls before it.
 */
#include "world/teleport/NavLevelActivator.h"

#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/support/CharacterFixture.h"

namespace {

class NavLevelActivatorTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    activator = Make("Activator")->AddComponent<NavLevelActivator>();
    for (int i = 0; i < 3; ++i) {
      groups[i] = Make("Group" + std::to_string(i));
      activator->navGroups.push_back(groups[i]->transform());
    }
  }
  // Returns the index of the single active group, or -1 when none is active.
  int Shown() const {
    int shown = -1;
    for (int i = 0; i < 3; ++i)
      if (groups[i]->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;  // -2 when more than one is active
  }

  NavLevelActivator* activator = nullptr;
  GameObject* groups[3] = {};
};

TEST_F(NavLevelActivatorTest, TheGrowthPicksOneGroupAndStopsAtTheLast) {
  struct Case {
    float growth;
    int shown;
  };
  // The fraction is dropped and the result held within 0 to 2: 2.7 gives 2, 0.99 gives 0, 5.0
  // stops at 2 and -1.5 at 0. The cases share one activator, so they also switch back down.
  const Case cases[] = {{0.0f, 0}, {2.7f, 2}, {1.2f, 1}, {5.0f, 2}, {0.99f, 0}, {-1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.growth);
    activator->SetLevel(c.growth);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(activator->lastBucket, c.shown);
  }
}

TEST_F(NavLevelActivatorTest, TheSameBucketAgainChangesNothing) {
  activator->SetLevel(2.7f);
  groups[0]->SetActive(true);  // someone else's change survives
  // 2.2 falls in bucket 2 just as 2.7 did, so no group is touched and two stay active.
  activator->SetLevel(2.2f);
  EXPECT_TRUE(groups[0]->activeSelf());
  EXPECT_TRUE(groups[2]->activeSelf());
}

TEST_F(NavLevelActivatorTest, NoGroupsOrAMissingGroupIsLoggedAndDoesNotCrash) {
  LogCapture capture;
  activator->navGroups[1] = nullptr;
  // Picks the missing group itself; the other two must still be switched off.
  activator->SetLevel(1.0f);
  EXPECT_FALSE(groups[0]->activeSelf());
  EXPECT_FALSE(groups[2]->activeSelf());
  EXPECT_TRUE(capture.Contains("nav group 1 is missing"));
  activator->navGroups.clear();
  // The same growth as the last call, so the empty list has to be noticed even when the level has
  // not moved.
  activator->SetLevel(1.0f);
  EXPECT_TRUE(capture.Contains("has no nav groups"));
}

// A creature that started before any face existed stands on none until a switch after the first second.
TEST_F(NavLevelActivatorTest, TheCharacterWithoutAFaceIsReplacedOnlyAfterTheFirstSecond) {
  GameObject* body = Make("Creature");
  // 0.2 from the face later made at x 2 and 5.2 from the one at x -3, which settles where the
  // creature should land.
  body->transform()->SetPosition({2.2f, 0, 0});
  auto* creature = body->AddComponent<CharacterLocomotion>();
  Frame();
  ASSERT_EQ(creature->currentFace(), nullptr);
  NavFace* landing = Flat({2, 0, 0});
  Flat({-3, 0, 0});

  // A real switch, but too early: the group changes and the creature is left without a face.
  activator->SetLevel(1.0f);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(creature->currentFace(), nullptr);

  Frames(61);
  ASSERT_GE(Time::timeSinceLevelLoad(), NavLevelActivator::REPLACE_CHARACTER_AFTER);
  activator->SetLevel(1.5f);  // same group: nothing at all
  EXPECT_EQ(creature->currentFace(), nullptr);
  // A new bucket with the first second over, the two conditions the calls above each met only by
  // half.
  activator->SetLevel(2.0f);
  EXPECT_EQ(creature->currentFace(), landing);
}

}  // namespace

/*
 * Checks which characters navigation reports as standing on, moving around or moving onto a face.
 * The tests start from the same level: three flat faces, a ladder, and two characters placed
 * before the first face exists. They queue path steps made from pairs of edges and set the
 * progress of the current step by hand instead of running frames, so the answers depend on a known
 * point of the step. The static queries take one character, while those on the service search the
 * characters it holds.
 */
#include "characters/support/CharacterFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;

// Faces f[0] - f[1] - f[2] joined by hand, a ladder reached from f[0], and two walkers.
class NavCharacterQueriesTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    // Navigation knows the characters that exist when it initialises, with the first face.
    walker = AddWalker("Walker", {0, 0, 0});
    // Stands where f[2] will be, at x = 6, so the third face has an occupant that never walks.
    still = AddWalker("Still", {6, 0, 0});
    for (int i = 0; i < 3; ++i) f[i] = Flat({3.0f * static_cast<float>(i), 0, 0});
    ladder = faces.emplace_back(std::make_unique<NavFace>()).get();
    ladder->UpdatePositionAndRotation({20, 0, 0}, Quaternion::identity);
    ladder->SetupAsLadder();
    nav->RegisterNavFace(ladder);
    Frame();
    // The faces lie three units apart and share no edge, so the chain f[0] - f[1] - f[2] exists
    // only through these links.
    for (int i = 0; i < 2; ++i) HandLink(*nav, f[i]->edges[kRight], f[i + 1]->edges[kLeft]);
    HandLink(*nav, f[0]->edges[kFront], ladder->edges[1], Link::Ladder);
  }
  PathStep Right(int i) { return {f[i]->edges[kRight], f[i + 1]->edges[kLeft]}; }

  NavFace* f[3] = {};
  NavFace* ladder = nullptr;
  SubtractedCharacterLocomotion* walker = nullptr;
  SubtractedCharacterLocomotion* still = nullptr;
};

TEST_F(NavCharacterQueriesTest, OnOrMovingAroundFollowsTheHalfOfTheStepAndLadderStepsTheirEnd) {
  EXPECT_TRUE(NavService::IsCharacterStandingStillOnNavFace(*walker, f[0]));
  EXPECT_TRUE(NavService::IsCharacterOnOrMovingAroundNavFace(*walker, f[0]));
  walker->QueuePath({Right(0)});
  EXPECT_FALSE(NavService::IsCharacterStandingStillOnNavFace(*walker, f[0]));
  struct Row {
    float progress;
    bool onStart;
    bool onEnd;
  };
  // The start face counts at 0.2 and the end face at 0.8, but at exactly 0.5 neither does.
  for (const Row& row : {Row{0.2f, true, false}, Row{0.5f, false, false}, Row{0.8f, false, true}}) {
    walker->currentStep().SetProgress(row.progress);
    EXPECT_EQ(NavService::IsCharacterOnOrMovingAroundNavFace(*walker, f[0]), row.onStart) << row.progress;
    EXPECT_EQ(NavService::IsCharacterOnOrMovingAroundNavFace(*walker, f[1]), row.onEnd) << row.progress;
  }
  walker->ClearPath();
  walker->Teleport(f[0], Quaternion::identity);
  // A ladder step belongs to the ladder from start to end: even at 0.1, with the step barely
  // begun, the ladder is the answer and f[0] is not.
  walker->QueuePath({{f[0]->edges[kFront], ladder->edges[1]}});
  for (float progress : {0.1f, 0.5f, 0.9f}) {
    walker->currentStep().SetProgress(progress);
    EXPECT_FALSE(NavService::IsCharacterOnOrMovingAroundNavFace(*walker, f[0])) << progress;
    EXPECT_TRUE(NavService::IsCharacterOnOrMovingAroundNavFace(*walker, ladder)) << progress;
  }
}

TEST_F(NavCharacterQueriesTest, AnyCharacterQueriesSkipTheExcludedOneAndTheDestroyed) {
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(f[2], nullptr), still);
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(f[2], still), nullptr);
  EXPECT_EQ(nav->IsAnyCharacterOnOrMovingAroundNavFace(f[0], nullptr), walker);
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(f[1], nullptr), nullptr);
  DestroyImmediate(still->gameObject());
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(f[2], nullptr), nullptr);
}

// The characters are those of the service's initialisation: one made later is not seen, and one destroyed since
// drops out.
TEST_F(NavCharacterQueriesTest, OnlyTheCharactersPresentWhenNavigationInitialisedAreSeen) {
  SubtractedCharacterLocomotion* late = AddWalker("Late", f[1]->worldPosition);
  Frame();
  // Makes sure that the latecomer really stands on f[1], so the empty answers below come from its
  // absence in the service's list and not from its position.
  ASSERT_EQ(late->currentFace(), f[1]);
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(f[1], nullptr), nullptr);
  EXPECT_EQ(nav->IsAnyCharacterOnOrMovingAroundNavFace(f[1], nullptr), nullptr);
  EXPECT_FALSE(nav->CharacterOnOrMovingOntoNavFace(f[1]));
  ASSERT_EQ(nav->allCharacters().size(), 2u);
  DestroyImmediate(walker->gameObject());
  EXPECT_FALSE(nav->CharacterOnOrMovingOntoNavFace(f[0]));
  EXPECT_EQ(nav->IsAnyCharacterOnOrMovingAroundNavFace(f[0], nullptr), nullptr);
}

TEST_F(NavCharacterQueriesTest, MovingOntoAFaceCountsTheCurrentFaceTheStepEndAndTheNextStepStart) {
  // The third step starts and ends on f[2]; it is there so that f[1] -> f[2] is the one before
  // last once the first step is done.
  walker->QueuePath({Right(0), Right(1), {f[2]->edges[kRight], f[2]->edges[kLeft]}});
  EXPECT_TRUE(nav->CharacterOnOrMovingOntoNavFace(f[0]));  // standing on it
  EXPECT_TRUE(nav->CharacterOnOrMovingOntoNavFace(f[1]));  // the current step ends there, and the next starts
  EXPECT_TRUE(walker->FutureStepOriginIsFace(f[1]));
  EXPECT_TRUE(walker->CurrentStepDestIsFace(f[1]));
  EXPECT_FALSE(walker->CurrentStepDestIsFace(f[2]));
  walker->currentStep().SetProgress(1.0f);
  walker->ProgressPath();                              // on to the step f[1] -> f[2], the one before last
  EXPECT_FALSE(walker->FutureStepOriginIsFace(f[2]));  // not while the next step is the last
  EXPECT_FALSE(nav->CharacterOnOrMovingOntoNavFace(ladder));
}

}  // namespace

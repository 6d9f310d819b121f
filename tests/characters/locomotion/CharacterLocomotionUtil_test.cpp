/*
 * Checks how far characters are pulled toward the camera on faces and steps, and when a walker has
 * to give up the step it is on. The first fixture sets out flat faces at different depths and
 * reads offsets from CharacterLocomotionUtil. The second joins a row of faces and a ladder by
 * hand, puts two walkers on them and asks whether the link under "me" is broken. Its cases set
 * path and progress directly instead of walking there, so each one looks at a single frozen
 * moment. Roles such as child or tap-driven come from static hooks in CharacterRoles, which the
 * cases set before asking.
 */
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "characters/support/CharacterFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;
using F = NavFace::NavFaceType;

// The camera looks along +z: a neighbour two units lower in z lies two units nearer the camera.
class DepthOffsetTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    a = Flat({0, 0, 0});
    b = Flat({3, 0, -2});
    behindB = Flat({3, 0, 5});  // where b lies on screen, deeper
    Frame();
  }
  NavFace *a, *b, *behindB;
};

TEST_F(DepthOffsetTest, OnlyFlatLinksAndLadderToLadderLinksPullTowardTheCamera) {
  NavEdgeLink* link = HandLink(*nav, a->edges[kRight], b->edges[kLeft]);
  // The link type is an int so that a row can hold combined values such as 1 | 4.
  struct Row {
    int linkType;
    F faces;
    float expected;
  };
  // The type has to match as a whole value, not by a single bit: 1 gives b's z minus a's, -2 - 0 =
  // -2, yet 1 | 4 gives 0. Type 8 counts between two ladders but not between flat faces, and 8 | 2
  // not even there.
  for (const Row& row :
       {Row{1, F::Flat, -2.0f}, Row{4, F::Flat, 0.0f}, Row{2, F::Flat, 0.0f}, Row{1 | 4, F::Flat, 0.0f},
        Row{8, F::Flat, 0.0f}, Row{8, F::Ladder, -2.0f}, Row{8 | 2, F::Ladder, 0.0f}}) {
    link->navLinkType = row.linkType;
    a->navFaceType = b->navFaceType = row.faces;
    EXPECT_FLOAT_EQ(CharacterLocomotionUtil::GetMaxEdgeDepthOffsetForFace(a, nullptr), row.expected)
        << "link " << row.linkType;
  }
  // The last row left both faces as ladders and the link at 8 | 2, so the flat link is restored
  // first. Seen from b, a lies at +2, which is held at 0.
  a->navFaceType = b->navFaceType = F::Flat;
  link->navLinkType = 1;
  // A neighbour deeper than the face never pushes it away.
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::GetMaxEdgeDepthOffsetForFace(b, nullptr), 0.0f);
}

TEST_F(DepthOffsetTest, ManualOffsetsWinAndFacesAtTheIgnoredFacesPlaceDoNotCount) {
  HandLink(*nav, a->edges[kRight], b->edges[kLeft]);
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(a, true, nullptr), -2.0f);
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(a, false, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(a, true, b), -2.0f);
  // b no longer counts because behindB has the same x and y and so covers the same place on
  // screen. Ignoring b itself, in the line above, leaves its -2 in force.
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(a, true, behindB), 0.0f);
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(nullptr, true, nullptr), 0.0f);
  // The manual value is positive and the linked neighbour would give -2, so the result shows that
  // it is neither combined with the neighbours nor held at 0.
  a->hasManualDepthOffset = true;
  a->manualDepthOffset = 0.75f;
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetOfFace(a, true, nullptr), 0.75f);
}

TEST_F(DepthOffsetTest, AStepTakesTheMoreCameraWardOffsetBetweenItsEnds) {
  HandLink(*nav, a->edges[kRight], b->edges[kLeft]);
  b->hasManualDepthOffset = true;
  b->manualDepthOffset = -0.5f;
  LocoStep step;
  step.SetStep(a, a->edges[kRight], b, b->edges[kLeft], 0.0f, 0.5f);
  // a's offset is -2 through its link to b, and b's is the manual -0.5. Between the ends the
  // smaller one applies without blending, so 0.9 still gives -2; only at 1.0 does b's own value
  // take over.
  for (const auto& [progress, expected] : {std::pair{0.0f, -2.0f}, {0.3f, -2.0f}, {0.9f, -2.0f}, {1.0f, -0.5f}}) {
    step.SetProgress(progress);
    EXPECT_FLOAT_EQ(CharacterLocomotionUtil::GetDepthOffsetForStep(step).z, expected) << progress;
  }
}

TEST_F(DepthOffsetTest, FaceToFaceOffsetIsMeasuredWhereTheirEdgesMeetOnScreen) {
  NavFace* deep = Flat({1, 0, 4});  // its left edge lies on a's right edge on screen
  // deep was added after the fixture's frame, so the camera positions and edge vectors are brought
  // up to date by hand, with the faces marked dirty beforehand.
  nav->DirtyAllNavFaces();
  nav->UpdateFaceCameraPositionAndEdgeVectors();
  // The edges share x = 0.5 and differ in z by 4. The result is signed, so a deeper face gives a
  // positive offset here; behindB's left edge is at x = 2.5, meets nothing of a's and gives 0.
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetFromFaceAToB(a, deep), 4.0f);
  EXPECT_FLOAT_EQ(CharacterLocomotionUtil::CalculateDepthOffsetFromFaceAToB(a, behindB), 0.0f);
}

// Walkers on a row of faces three units apart, joined by hand: f[0] - f[1] - f[2] - f[3], and a ladder
// reached from f[0] and from f[2]. "me" walks toward f[2] unless a case says otherwise.
class LinkBreakTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    // Before the first face, so navigation collects them when it initialises.
    me = AddWalker("Me", {3, 0, 0});
    other = AddWalker("Other", {9, 0, 0});
    // The centres are at x = 0, 3, 6 and 9, which puts "me" on f[1] and "other" on f[3]. The faces
    // do not touch, so the links between them have to be made by hand below.
    for (int i = 0; i < 4; ++i) f[i] = Flat({3.0f * static_cast<float>(i), 0, 0});
    faces.push_back(std::make_unique<NavFace>());
    ladder = faces.back().get();
    ladder->UpdatePositionAndRotation({20, 0, 0}, Quaternion::identity);
    ladder->SetupAsLadder();
    nav->RegisterNavFace(ladder);
    Frame();
    for (int i = 0; i < 3; ++i) HandLink(*nav, f[i]->edges[kRight], f[i + 1]->edges[kLeft]);
    HandLink(*nav, f[0]->edges[kFront], ladder->edges[1], Link::Ladder);
    HandLink(*nav, f[2]->edges[kFront], ladder->edges[0], Link::Ladder);
  }
  // Valid for i from 0 to 2, since it reaches for f[i + 1]; LeftFrom needs i from 1 to 3.
  PathStep Right(int i) { return {f[i]->edges[kRight], f[i + 1]->edges[kLeft]}; }
  PathStep LeftFrom(int i) { return {f[i]->edges[kLeft], f[i - 1]->edges[kRight]}; }
  // Progress is set after queueing, because it belongs to the step that QueuePath has made
  // current. No frame runs, so the walker stays at that moment.
  void Walk(SubtractedCharacterLocomotion* who, std::vector<PathStep> path, float progress) {
    who->QueuePath(path);
    who->currentStep().SetProgress(progress);
  }
  static void TapDriven(bool on) {
    // The unary plus turns the lambda into a function pointer, which gives it a common type with
    // nullptr. The hook ignores its argument and so answers for both walkers alike.
    CharacterRoles::receivesNavInput = on ? +[](const BaseCharacterLocomotion&) { return true; } : nullptr;
  }
  bool Broken() const { return CharacterLocomotionUtil::IsCharacterLinkBroken(*me); }

  NavFace* f[4] = {};
  NavFace* ladder = nullptr;
  SubtractedCharacterLocomotion* me = nullptr;
  SubtractedCharacterLocomotion* other = nullptr;
};

TEST_F(LinkBreakTest, AVanishedLinkBreaksTheFirstHalfOnly) {
  Walk(me, {Right(1)}, 0.3f);
  EXPECT_FALSE(Broken());
  CutLinks(*nav, f[1]->edges[kRight]);
  EXPECT_TRUE(Broken());
  me->currentStep().SetProgress(0.5f);
  EXPECT_TRUE(Broken());  // exactly halfway is still the first half
  me->currentStep().SetProgress(0.51f);
  EXPECT_FALSE(Broken());
}

TEST_F(LinkBreakTest, ACharacterStandingOnTheDestinationBlocksUnlessItIsTheChildOrNotInTheWay) {
  other->Teleport(f[2], Quaternion::identity);
  struct Row {
    bool tapDriven;
    bool child;
    float myProgress;
    bool broken;
  };
  // Unlike a vanished link, an occupied destination still breaks the step at 0.7. Being the child
  // lifts the block only when the walkers are not tap-driven, as the last two rows show.
  for (const Row& row : {Row{true, false, 0.3f, true}, Row{true, false, 0.7f, true}, Row{false, false, 0.3f, true},
                         Row{false, true, 0.3f, false}, Row{true, true, 0.3f, true}}) {
    TapDriven(row.tapDriven);
    CharacterRoles::isChild = row.child ? +[](const BaseCharacterLocomotion&) { return true; } : nullptr;
    Walk(me, {Right(1)}, row.myProgress);
    EXPECT_EQ(Broken(), row.broken) << row.tapDriven << row.child << row.myProgress;
    me->ClearPath();
  }
}

TEST_F(LinkBreakTest, TwoTapDrivenWalkersOntoTheSameLastFaceStopTheOneBehind) {
  TapDriven(true);
  struct Row {
    float mine;
    float theirs;
    bool broken;
  };
  for (const Row& row :
       {Row{0.4f, 0.9f, false}, Row{0.7f, 0.6f, false}, Row{0.6f, 0.7f, true}, Row{0.7f, 0.697f, true}}) {
    Walk(me, {Right(1)}, row.mine);
    Walk(other, {LeftFrom(3)}, row.theirs);
    EXPECT_EQ(Broken(), row.broken) << row.mine << " vs " << row.theirs;
    me->ClearPath();
    other->ClearPath();
  }
  // Walking on past the face, I am not taking my last step onto it.
  Walk(me, {Right(1), Right(2)}, 0.6f);
  // The same 0.6 against 0.7 breaks my step in the rows above, where f[2] is the end of my path.
  Walk(other, {LeftFrom(3)}, 0.7f);
  EXPECT_FALSE(Broken());
}

TEST_F(LinkBreakTest, TwoClimbersOntoOneLadderStopTheOneBehindUntilTheOtherIsNearlyOn) {
  TapDriven(true);
  me->Teleport(f[0], Quaternion::identity);
  other->Teleport(f[2], Quaternion::identity);
  const PathStep meUp{f[0]->edges[kFront], ladder->edges[1]};
  const PathStep otherUp{f[2]->edges[kFront], ladder->edges[0]};
  const PathStep otherOn{ladder->edges[1], f[0]->edges[kFront]};  // so the two destinations differ
  for (const auto& [theirs, broken] : {std::pair{0.75f, true}, {0.85f, false}}) {
    Walk(me, {meUp}, 0.7f);
    Walk(other, {otherUp, otherOn}, theirs);
    EXPECT_EQ(Broken(), broken) << theirs;
    me->ClearPath();
    other->ClearPath();
  }
}

TEST_F(LinkBreakTest, AWalkerNotDrivenByTapsBlocksOnlyWhenHeadingForTheFaceAndNotTheChild) {
  struct Row {
    bool headingThere;
    bool child;
    bool broken;
  };
  // The other's current step ends on f[2] in each row; what differs is where its whole path ends
  // and whether it is the child. My 0.2 is in the first half, where a tap-driven rival did not
  // stop me.
  for (const Row& row : {Row{true, false, true}, Row{false, false, false}, Row{true, true, false}}) {
    CharacterRoles::isChild = row.child ? +[](const BaseCharacterLocomotion&) { return true; } : nullptr;
    Walk(me, {Right(1)}, 0.2f);
    if (row.headingThere)
      Walk(other, {LeftFrom(3)}, 0.7f);
    else
      Walk(other, {LeftFrom(3), LeftFrom(2)}, 0.7f);  // passing over it toward f[1]
    EXPECT_EQ(Broken(), row.broken) << row.headingThere << row.child;
    me->ClearPath();
    other->ClearPath();
  }
}

}  // namespace

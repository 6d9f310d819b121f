// How both path-walking locomotions walk onto, across and off a door's face.
#include <string>

#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/support/CharacterFixture.h"
#include "world/doors/Door.h"

namespace {

enum class Kind { StepPath, Simple };

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::StepPath ? "StepPath" : "Simple";
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// w, a, the door's face d and b in a row along x; the door looks back toward a, so d's left edge is its front.
// c touches d's front side (+z), which is not the door's front.
class DoorStepTest : public CharacterFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseIsometricCamera();
    AddNav();
    GameObject* doorObject = Make("Door");
    doorObject->transform()->SetPosition({1, 0, 0});
    doorObject->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    door = doorObject->AddComponent<Door>();
    GameObject* body = Make("Walker");
    if (GetParam() == Kind::StepPath) {
      auto* walker = body->AddComponent<SubtractedCharacterLocomotion>();
      walker->moveSpeed = 2.0f;  // steps a second
      loco = walker;
    } else {
      auto* creature = body->AddComponent<CharacterLocomotion>();
      creature->LinearMoveSpeed = 2.0f;
      loco = creature;
    }
    w = Flat({-1, 0, 0});
    a = Flat({0, 0, 0});
    d = Flat({1, 0, 0});
    b = Flat({2, 0, 0});
    c = Flat({1, 0, 1});
    door->SetNavFace(d);
    Frame();
    ASSERT_EQ(door->doorFrontEdge(), d->edges[kLeft]);
    ASSERT_EQ(door->doorBackEdge(), d->edges[kRight]);
    ASSERT_NE(LinkOf(a->edges[kRight], d->edges[kLeft]), nullptr);
    ASSERT_NE(LinkOf(d->edges[kRight], b->edges[kLeft]), nullptr);
    ASSERT_NE(LinkOf(c->edges[kBack], d->edges[kFront]), nullptr);
  }
  // Seconds of walking at the locomotion's speed.
  void Walk(float seconds) { Frames(static_cast<int>(seconds * 40.0f + 0.5f), 1.0f / 40.0f); }

  Door* door = nullptr;
  BaseCharacterLocomotion* loco = nullptr;
  NavFace *w, *a, *d, *b, *c;
};

TEST_P(DoorStepTest, TheStepOntoADoorCrossesItsWholeFaceToTheFarEdgeAtHalfSpeed) {
  loco->Teleport(a, static_cast<Transform*>(nullptr));
  loco->QueuePath(PathOf(a, d));
  const LocoStep& step = loco->currentStep();
  EXPECT_EQ(step.locoStepType, LocoStep::LocoStepType::EndAtEdge);
  EXPECT_EQ(step.start.face, a);
  EXPECT_EQ(step.start.edge, a->edges[kRight]);
  EXPECT_EQ(step.end.face, d);
  EXPECT_EQ(step.end.edge, d->edges[kRight]);  // the far edge, opposite the entry
  Walk(0.25f);                                  // the first half, at full speed
  EXPECT_NEAR(step.progress, 0.5f, 1e-3f);
  Walk(0.25f);  // the door half goes at half speed
  EXPECT_NEAR(step.progress, 0.75f, 1e-3f);
  ExpectNear(step.GetCurrentWorldPosition(), d->worldPosition);
  EXPECT_TRUE(loco->isMoving());
  Walk(0.3f);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(loco->currentFace(), d);
  ExpectNear(step.GetCurrentWorldPosition(), d->edges[kRight]->worldPosition);
}

TEST_P(DoorStepTest, AWalkWhoseDestinationLiesBeyondADoorEndsOnTheDoorFace) {
  loco->Teleport(a, static_cast<Transform*>(nullptr));
  loco->QueuePath(PathOf(a, b));
  ASSERT_EQ(loco->currentStep().end.face, d);
  Walk(2.0f);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(loco->currentFace(), d);
  EXPECT_EQ(loco->GetDestination(), d);
}

TEST_P(DoorStepTest, ADoorFaceEnteredOtherThanByItsFrontEdgeEndsTheWalkWhereItStands) {
  loco->Teleport(c, static_cast<Transform*>(nullptr));
  Frame();
  loco->QueuePath({PathStep{c->edges[kBack], d->edges[kFront]}});
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(loco->currentFace(), c);
  EXPECT_EQ(loco->GetDestination(), c);  // the path was cleared
  Walk(1.0f);
  EXPECT_EQ(loco->currentFace(), c);
}

TEST_P(DoorStepTest, TheStepOffADoorStartsAtItsFarEdgeAndEndsWhereEachLocomotionSays) {
  loco->TeleportToEdge(d, d->edges[kLeft], nullptr);
  loco->QueuePath({PathStep{d->edges[kRight], b->edges[kLeft]}});
  const LocoStep& step = loco->currentStep();
  EXPECT_EQ(step.locoStepType, LocoStep::LocoStepType::StartAtEdge);
  EXPECT_EQ(step.start.face, d);
  EXPECT_EQ(step.start.edge, d->edges[kLeft]);  // opposite the exit edge
  EXPECT_EQ(step.end.face, b);
  // The simple locomotion keeps the first half on the door face, up to its own exit edge; the step-path
  // one runs it to the linked edge beyond.
  EXPECT_EQ(step.end.edge, GetParam() == Kind::Simple ? d->edges[kRight] : b->edges[kLeft]);
  ExpectNear(step.GetCurrentWorldPosition(), d->edges[kLeft]->worldPosition);
  // Never broken off, even with its links gone.
  CutLinks(*nav, d->edges[kRight]);
  Walk(0.5f);  // the door half at half speed
  EXPECT_TRUE(loco->isMoving());
  EXPECT_NEAR(step.progress, 0.5f, 1e-3f);
  ExpectNear(step.GetCurrentWorldPosition(), d->edges[kRight]->worldPosition);
  Walk(0.3f);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_EQ(loco->currentFace(), b);
}

TEST_P(DoorStepTest, OnlyTheStepPathLocomotionBreaksOffAStepOntoADoorWhoseLinkHasGone) {
  loco->Teleport(a, static_cast<Transform*>(nullptr));
  loco->QueuePath(PathOf(a, d));
  Walk(0.1f);
  CutLinks(*nav, a->edges[kRight]);
  Walk(0.1f);
  if (GetParam() == Kind::StepPath) {
    EXPECT_FALSE(loco->isMoving());
    EXPECT_EQ(loco->currentFace(), a);
  } else {
    EXPECT_TRUE(loco->isMoving());
    Walk(1.0f);
    EXPECT_EQ(loco->currentFace(), d);
  }
}

TEST_P(DoorStepTest, OnlyTheStepPathLocomotionTellsThatItsNextStepEndsOnADoor) {
  loco->Teleport(w, static_cast<Transform*>(nullptr));
  loco->QueuePath(PathOf(w, d));
  ASSERT_EQ(loco->currentStep().end.face, a);
  EXPECT_EQ(loco->FutureStepDestinationIsDoor(), GetParam() == Kind::StepPath);
}

INSTANTIATE_TEST_SUITE_P(BothLocomotions, DoorStepTest, ::testing::Values(Kind::StepPath, Kind::Simple), KindName);

}  // namespace

/*
 * Checks movements that produce a pose over time: a straight move between two locators, a move
 * that stays on a face, and a sequence of such moves. They share one contract: Advance takes the
 * time of the frame, updates position and rotation, and returns the time it did not need. The
 * sequence relies on this, as it hands the leftover to its next move and drops the finished one.
 */
#include "characters/movement/CharacterMovement.h"

#include <cmath>
#include <memory>

#include "characters/movement/MotherChildCharacter.h"
#include "support/EngineTest.h"
#include "world/nav/Locator.h"

namespace {

class CharacterMovementTest : public EngineTest {
 protected:
  static Locator At(const Vector3& position) {
    Locator locator;
    locator.worldPosition = position;
    return locator;
  }
  std::shared_ptr<LinearWorldSpaceMovement> Line(const Locator& from, const Locator& to, float duration) {
    // The locators go in by address; the fixture holds them as members, so they outlast the moves
    // made in a test.
    return std::make_shared<LinearWorldSpaceMovement>(&from, &to, Vector3::zero, Vector3(0, 1, 0), Quaternion::identity,
                                                      Quaternion::Euler(0, 90, 0), duration);
  }
  Locator origin = At({0, 0, 0});
  Locator east = At({4, 0, 0});
  Locator north = At({4, 0, 4});
};

TEST_F(CharacterMovementTest, AStraightMoveBlendsPoseAndHandsBackTheTimeLeftOver) {
  auto line = Line(origin, east, 2.0f);
  EXPECT_TRUE(line->position == Vector3::zero);
  EXPECT_EQ(line->Advance(0.5f), 0.0f);
  // A quarter of the two seconds gives a quarter of each part: x = 1 of 4, height 0.25 of 1, and
  // 22.5 of 90 degrees.
  EXPECT_TRUE(line->position == Vector3(1, 0.25f, 0));
  EXPECT_TRUE(line->rotation == Quaternion::Euler(0, 22.5f, 0));
  EXPECT_FALSE(line->hasFinished);
  EXPECT_FLOAT_EQ(line->Advance(2.0f), 0.5f);
  EXPECT_TRUE(line->hasFinished);
  EXPECT_TRUE(line->position == Vector3(4, 1, 0));
}

TEST_F(CharacterMovementTest, WithoutAPositiveDurationAMoveEndsAtOnceWithoutNaN) {
  for (float duration : {0.0f, -1.0f}) {
    auto line = Line(origin, east, duration);
    // The whole frame time counts as used: 0 comes back, not 0.3.
    EXPECT_EQ(line->Advance(0.3f), 0.0f);
    EXPECT_TRUE(line->hasFinished);
    EXPECT_TRUE(line->position == Vector3(4, 1, 0));
    EXPECT_FALSE(std::isnan(line->rotation.w));
  }
}

TEST_F(CharacterMovementTest, ASequenceGivesEachMoveTheTimeTheLastLeftOver) {
  SequentialMovement sequence;
  sequence.AddMovement(Line(origin, east, 1.0f));
  sequence.AddMovement(Line(east, north, 1.0f));
  EXPECT_EQ(sequence.Count(), 2);
  // The first move takes 1.0 s and the second gets 0.5 s, half of its way: z = 2 of 4 and height
  // 0.5.
  EXPECT_FLOAT_EQ(sequence.Advance(1.5f), 0.0f);
  EXPECT_EQ(sequence.Count(), 1);
  EXPECT_TRUE(sequence.position == Vector3(4, 0.5f, 2));
  EXPECT_FLOAT_EQ(sequence.Advance(1.0f), 0.5f);
  EXPECT_TRUE(sequence.hasFinished);
  EXPECT_EQ(sequence.Count(), 0);
  sequence.AddMovement(Line(north, origin, 1.0f));
  EXPECT_FALSE(sequence.hasFinished);
  sequence.ClearMovement();
  EXPECT_TRUE(sequence.hasFinished);
  // An empty sequence needs no time, so the full second comes back.
  EXPECT_EQ(sequence.Advance(1.0f), 1.0f);
}

TEST_F(CharacterMovementTest, StayingOnAFaceFollowsItKeepingTheTurnAgainstItAndNeverEnds) {
  GameObject* body = Make("Child");
  body->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  auto* child = body->AddComponent<MotherChildCharacter>();
  NavFace face({1, 0, 1}, Quaternion::identity, false, false);
  auto stay = std::make_shared<CharacterStayOnFaceMovement>(child, &face);
  EXPECT_TRUE(stay->position == Vector3(1, 0, 1));
  face.UpdatePositionAndRotation({2, 0, 1}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(stay->Advance(0.5f), 0.0f);
  EXPECT_TRUE(stay->position == Vector3(2, 0, 1));
  // The child stood 30 degrees off the face when the move was made; the face turned to 90, so the
  // child turns to 120.
  EXPECT_TRUE(stay->rotation == Quaternion::Euler(0, 120, 0));
  EXPECT_FALSE(stay->hasFinished);
  // A manual depth offset moves it along the view (world +z without a camera).
  face.hasManualDepthOffset = true;
  face.manualDepthOffset = 0.5f;
  stay->Advance(0.1f);
  EXPECT_TRUE(stay->position == Vector3(2, 0, 1.5f));
  face.hasManualDepthOffset = false;

  SequentialMovement sequence;
  sequence.AddMovement(Line(origin, east, 0.5f));
  sequence.AddMovement(stay);
  EXPECT_EQ(sequence.Advance(1.0f), 0.0f);  // the stay takes the rest and holds on
  EXPECT_FALSE(sequence.hasFinished);
  EXPECT_TRUE(sequence.position == Vector3(2, 0, 1));
}

}  // namespace

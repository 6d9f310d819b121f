/*
 * Checks the geometry and queries of a single step between two navigation faces. The tests get
 * their faces from the fixture, fill a LocoStep by hand and read back its position, the face it
 * stands on, its type or its transition flags, without letting any time pass. Progress runs from 0
 * to 1, and the current face changes from the start face to the end face just past 0.5. The
 * fixture owns the faces, while steps and test bodies hold plain pointers to them.
 */
#include <memory>

#include "characters/loco/LocoStep.h"
#include "support/EngineTest.h"
#include "support/Near.h"
#include "world/nav/NavFace.h"

namespace {

using engine::test::ExpectNear;

// Subscripts into the edges of an unrotated flat face: kLeft lies half a unit from the centre
// toward -x and kRight half a unit toward +x. The values must follow the order of NavFace's edges.
enum FlatEdge { kLeft = 0, kRight = 1, kFront = 2, kBack = 3 };
using Type = LocoStep::LocoStepType;

class LocoStepTest : public EngineTest {
 protected:
  NavFace* Face(const Vector3& at) {
    faces.push_back(std::make_unique<NavFace>(at, Quaternion::identity, true, false));
    return faces.back().get();
  }
  // Holds the faces through unique_ptr, so growing the vector moves only the pointers, and those
  // handed out by Face() stay valid as long as the fixture.
  std::vector<std::unique_ptr<NavFace>> faces;
};

TEST_F(LocoStepTest, PositionsThroughBothHalvesOfEachKindOfStep) {
  NavFace* s = Face({0, 0, 0});
  NavFace* touching = Face({1, 0, 0});
  // Meets s's right edge only on screen, along the view (1, -1, 1).
  NavFace* faraway = Face(Vector3(1, 0, 0) + Vector3(3, -3, 3));
  struct Row {
    const char* what;
    Type type;
    float progress;
    Vector3 expected;
    NavFace* standing;
  };
  // The second half of the normal step begins here, at (3.5, -3, 3), a jump in the world from s's
  // right edge at (0.5, 0, 0).
  const Vector3 farLeft = faraway->edges[kLeft]->worldPosition;
  // Each half has its own span: at 0.25 a normal step is halfway from s's centre to its edge at
  // 0.5, so x = 0.25, while a step starting at the far edge is halfway from -0.5 to 0.5, so x = 0.
  const Row rows[] = {
      {"normal start", Type::Normal, 0.0f, {0, 0, 0}, s},
      {"normal first half", Type::Normal, 0.25f, {0.25f, 0, 0}, s},
      {"normal exactly halfway", Type::Normal, 0.5f, {0.5f, 0, 0}, s},
      {"normal just past halfway", Type::Normal, 0.5001f, farLeft, faraway},
      {"normal second half", Type::Normal, 0.75f, Vector3::Lerp(farLeft, faraway->worldPosition, 0.5f), faraway},
      {"normal end", Type::Normal, 1.0f, faraway->worldPosition, faraway},
      {"from far edge", Type::StartAtEdge, 0.0f, {-0.5f, 0, 0}, s},
      {"door face centre", Type::StartAtEdge, 0.25f, {0, 0, 0}, s},
      {"leaving at the exit edge", Type::StartAtEdge, 0.5f, {0.5f, 0, 0}, s},
      {"on past the exit", Type::StartAtEdge, 0.75f, {0.75f, 0, 0}, touching},
      {"onto door edge", Type::EndAtEdge, 0.5f, {0.5f, 0, 0}, s},
      {"door entry edge", Type::EndAtEdge, 0.5001f, {0.5f, 0, 0}, touching},
      {"door face centre", Type::EndAtEdge, 0.75f, {1, 0, 0}, touching},
      {"door far edge", Type::EndAtEdge, 1.0f, {1.5f, 0, 0}, touching},
  };
  for (const Row& row : rows) {
    LocoStep step;
    switch (row.type) {
      case Type::Normal:
        step.SetStep(s, s->edges[kRight], faraway, faraway->edges[kLeft], row.progress, 0.5f);
        break;
      case Type::StartAtEdge:  // leaving door face s by its right edge
        step.SetStepToNavEdge(s, s->edges[kLeft], touching, touching->edges[kLeft], row.progress, 0.5f, row.type);
        break;
      case Type::EndAtEdge:  // entering door face `touching` by its left edge
        step.SetStepToNavEdge(s, s->edges[kRight], touching, touching->edges[kRight], row.progress, 0.5f, row.type);
        break;
    }
    // The tolerance covers the rows at 0.5001, which are already 0.0002 of the way into the second
    // half.
    ExpectNear(step.GetCurrentWorldPosition(), row.expected, 1e-3f, row.what);
    EXPECT_EQ(step.currentFace(), row.standing) << row.what;
    EXPECT_EQ(step.locoStepType, row.type) << row.what;
  }
}

TEST_F(LocoStepTest, StepsThatGoNowhereStandAtTheStartFaceCentre) {
  NavFace* s = Face({2, 0, 0});
  LocoStep teleport;
  teleport.SetStep(s, s->edges[kLeft], s, s->edges[kRight], 0.0f, 0.5f);
  ExpectNear(teleport.GetCurrentWorldPosition(), s->worldPosition, 1e-3f, "teleport");
  LocoStep neverSet;
  neverSet.start.face = s;
  // Progress lies in the second half on purpose: without an end face the position must still come
  // from the start face.
  neverSet.progress = 0.8f;
  ExpectNear(neverSet.GetCurrentWorldPosition(), s->worldPosition, 1e-3f, "no destination");
  LocoStep empty;
  ExpectNear(empty.GetCurrentWorldPosition(), Vector3::zero, 1e-3f, "nothing set");
  EXPECT_EQ(empty.currentFace(), nullptr);
}

TEST_F(LocoStepTest, TransitionsNeedBothFacesAndExactlyOneOfTheKind) {
  using F = NavFace::NavFaceType;
  struct Row {
    F from, to;
    bool stair, ladder, stairMove, ladderMove;
  };
  for (const Row& row :
       {Row{F::Flat, F::Stairs, true, false, false, false}, Row{F::Stairs, F::Flat, true, false, false, false},
        Row{F::Stairs, F::Stairs, false, false, true, false}, Row{F::Flat, F::Ladder, false, true, false, false},
        Row{F::Ladder, F::Ladder, false, false, false, true}, Row{F::Flat, F::Flat, false, false, false, false}}) {
    NavFace* a = Face({0, 0, 0});
    NavFace* b = Face({1, 0, 0});
    a->navFaceType = row.from;
    b->navFaceType = row.to;
    LocoStep step;
    // Null edges are enough here, because the four queries are answered from the face types.
    step.SetStep(a, nullptr, b, nullptr, 0.0f, 0.5f);
    EXPECT_EQ(step.StairTransition(), row.stair);
    EXPECT_EQ(step.LadderTransition(), row.ladder);
    EXPECT_EQ(step.StairMovement(), row.stairMove);
    EXPECT_EQ(step.LadderMovement(), row.ladderMove);
    step.end.face = nullptr;
    EXPECT_FALSE(step.StairTransition() || step.LadderTransition());
  }
}

TEST_F(LocoStepTest, HalvesNameTheirLocatorsByDirectionAndStepsOverlapOnASharedFace) {
  NavFace* a = Face({0, 0, 0});
  NavFace* b = Face({1, 0, 0});
  NavFace* c = Face({2, 0, 0});
  LocoStep ab;
  ab.SetStep(a, a->edges[kRight], b, b->edges[kLeft], 0.0f, 0.5f);
  EXPECT_EQ(ab.start.fromLocator(), a);
  EXPECT_EQ(ab.start.toLocator(), a->edges[kRight]);
  EXPECT_EQ(ab.end.fromLocator(), b->edges[kLeft]);
  EXPECT_EQ(ab.end.toLocator(), b);
  LocoStep bc;
  bc.SetStep(b, b->edges[kRight], c, c->edges[kLeft], 0.0f, 0.5f);
  LocoStep cc;
  cc.SetStep(c, nullptr, c, nullptr, 0.0f, 0.5f);
  // ab ends on b, where bc starts, so they overlap; cc has c at both ends and shares no face with
  // ab.
  EXPECT_TRUE(ab.Overlaps(bc));
  EXPECT_FALSE(ab.Overlaps(cc));
  EXPECT_FALSE(LocoStep().Overlaps(LocoStep()));  // a face that is none is shared by nothing
}

}  // namespace

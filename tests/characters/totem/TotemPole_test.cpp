// The totem pole: dragged from face to linked neighbour toward the finger, settled where its step counts
// when the finger lifts.
#include "characters/totem/TotemPole.h"

#include "characters/totem/TotemTouchDriver.h"
#include "movers/input/GameTouch.h"
#include "support/WorldTest.h"

namespace {

class TotemPoleTest : public WorldTest {
 protected:
  // Lays three flat faces one unit apart along x, so each one is a neighbour of the next. The two
  // frames come before the assert because the pole has to be standing on row[0] by then, and every
  // test starts from that.
  void SetUp() override {
    world.AddCameraRig();
    UseIsometricCamera();
    other = Character("Other");
    pole = Make("Pole")->AddComponent<TotemPole>();
    driver = Make("Driver")->AddComponent<TotemTouchDriver>();
    driver->totem = pole;
    AddNav(true);
    for (int i = 0; i < 3; ++i) row[i] = Flat(Vector3(static_cast<float>(i), 0, 0));
    Frames(2);
    ASSERT_EQ(pole->currentFace(), row[0]);
  }
  // Converts the world point to screen coordinates, since the driver is fed touches. The touch is
  // kept in the fixture, so a later TouchEnded lifts the finger at the same spot.
  void DragToward(const Vector3& world) {
    touch.position = Screen(world);
    driver->TouchMoved(touch);
  }

  StubCharacter* other = nullptr;
  TotemPole* pole = nullptr;
  TotemTouchDriver* driver = nullptr;
  NavFace* row[3] = {};
  GameTouch touch;
};

TEST_F(TotemPoleTest, AStepTakesATenthOfASecondAndThenThePoleStandsOnTheNewFace) {
  // x = 5 lies beyond the last face at x = 2, so the pole has to get there one neighbour at a
  // time.
  DragToward(Vector3(5, 0, 0));
  Frames(6);
  EXPECT_EQ(pole->currentFace(), row[1]);
  EXPECT_FALSE(pole->dragged());  // until the driver's next frame
  EXPECT_LT((pole->transform()->position() - row[1]->worldPosition).magnitude(), 1e-4f);
  Frames(6);
  EXPECT_EQ(pole->currentFace(), row[2]);
}

TEST_F(TotemPoleTest, LiftingTheFingerSettlesThePoleWhereItsStepCounts) {
  struct Case {
    int frames;
    int settlesOn;
  };
  // A step lasts six frames: two are a third of the way and fall back to row[0], four are two
  // thirds and count as row[1].
  for (const Case c : {Case{2, 0}, Case{4, 1}}) {
    SCOPED_TRACE(c.frames);
    pole->Teleport(row[0]);
    DragToward(row[1]->worldPosition);
    Frames(c.frames);
    driver->TouchEnded(touch);
    EXPECT_EQ(pole->currentFace(), row[c.settlesOn]);
    EXPECT_FALSE(pole->dragged());
    Frames(3);
    EXPECT_EQ(pole->currentFace(), row[c.settlesOn]);
  }
}

TEST_F(TotemPoleTest, ANeighbourThatIsTakenOrNotFlatIsNeverChosen) {
  other->StandOn(row[1]);
  DragToward(Vector3(5, 0, 0));
  Frames(10);
  EXPECT_EQ(pole->currentFace(), row[0]);
  // This frees row[1], so only its Ladder type can now hold the pole back.
  other->StandOn(row[2]);
  row[1]->navFaceType = NavFace::NavFaceType::Ladder;
  Frames(10);
  EXPECT_EQ(pole->currentFace(), row[0]);
}

}  // namespace

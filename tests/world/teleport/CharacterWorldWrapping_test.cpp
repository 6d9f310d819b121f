#include "world/teleport/CharacterWorldWrapping.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/support/CharacterFixture.h"

namespace {

// The camera at the origin looks 30 degrees down over the ground: the view is 11.25 units wide (1080 pixels)
// and 20 high (1920), and a ground point (x, 0, z) is seen at (x, z / 2) from the view's centre.
class CharacterWorldWrappingTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    target->SetRotation(Quaternion::Euler(30, 0, 0));
    AddNav();
  }
  NavFace* Ground(float x, float z) { return Flat({x, 0, z}); }
  // Call once every face is made.
  void AddCharacter(NavFace* on) {
    loco = AddWalker("Heroine", on->worldPosition);
    heroine = loco->gameObject()->AddComponent<AIWalkerCharacter>();
    heroine->baseCharLocomotion = loco;
    wrapping = Make("Wrapping")->AddComponent<CharacterWorldWrapping>();
    wrapping->character = heroine;
    Frame();
  }
  void Place(NavFace* on) {
    loco->Teleport(on, static_cast<Transform*>(nullptr));
    ASSERT_EQ(loco->currentFace(), on);
  }

  SubtractedCharacterLocomotion* loco = nullptr;
  AIWalkerCharacter* heroine = nullptr;
  CharacterWorldWrapping* wrapping = nullptr;
};

TEST_F(CharacterWorldWrappingTest, LeavingOnOneSideLandsOnTheFaceOneScreenAcross) {
  struct Case {
    const char* side;
    Vector2 exit;     // ground x, z
    Vector2 landing;  // near the exit point moved one screen width or height back across
  };
  const Case cases[] = {
      {"right", {6.0f, 6}, {-5.3f, 6}},    // seen at x 6 - 11.25
      {"left", {-6.0f, -6}, {5.3f, -6}},   // seen at x -6 + 11.25
      {"top", {2, 21}, {2, -19.2f}},       // seen at y 10.5 - 20
      {"bottom", {-2, -21}, {-2, 19.2f}},  // seen at y -10.5 + 20
  };
  std::vector<std::pair<NavFace*, NavFace*>> made;
  for (const Case& c : cases) {
    NavFace* exit = Ground(c.exit.x, c.exit.y);
    made.emplace_back(exit, Ground(c.landing.x, c.landing.y));
  }
  NavFace* centre = Ground(0, 0);
  AddCharacter(centre);
  ASSERT_EQ(loco->currentFace(), centre);
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(cases[i].side);
    Place(made[i].first);
    Frame();
    EXPECT_EQ(loco->currentFace(), made[i].second);
    EXPECT_TRUE(wrapping->RecentlyTeleported);
    Frame();  // inside again
    EXPECT_FALSE(wrapping->RecentlyTeleported);
    EXPECT_EQ(loco->currentFace(), made[i].second);
  }
}

TEST_F(CharacterWorldWrappingTest, AWrappedCharacterStillOutsideIsNotWrappedBackUntilItComesInside) {
  NavFace* exit = Ground(6.0f, 0);
  NavFace* landing = Ground(-5.7f, 0);  // just beyond the left edge
  NavFace* centre = Ground(0, 0);
  AddCharacter(centre);
  Place(exit);
  Frame();
  ASSERT_EQ(loco->currentFace(), landing);
  Frames(3);
  EXPECT_EQ(loco->currentFace(), landing);
  EXPECT_TRUE(wrapping->RecentlyTeleported);
  Place(centre);
  Frame();
  EXPECT_FALSE(wrapping->RecentlyTeleported);
}

// A failed attempt counts as one: the character stays where it is and is not tried again until it has come
// back into view.
TEST_F(CharacterWorldWrappingTest, NoFaceAcrossTheScreenLeavesTheCharacterWhereItIsAndWaitsForItsReturn) {
  NavFace* exit = Ground(6.0f, 0);
  NavFace* landing = Ground(-5.7f, 0);
  NavFace* centre = Ground(0, 0);
  AddCharacter(centre);
  nav->UnRegisterNavFace(landing);
  Place(exit);
  Frame();
  EXPECT_EQ(loco->currentFace(), exit);
  EXPECT_TRUE(wrapping->RecentlyTeleported);

  nav->RegisterNavFace(landing);  // a face across the screen now, but the attempt has been made
  Frames(3);
  EXPECT_EQ(loco->currentFace(), exit);
  EXPECT_TRUE(wrapping->RecentlyTeleported);

  Place(centre);
  Frame();
  EXPECT_FALSE(wrapping->RecentlyTeleported);
  Place(exit);
  Frame();
  EXPECT_EQ(loco->currentFace(), landing);
}

TEST_F(CharacterWorldWrappingTest, WithoutACharacterItLogsAndDoesNothing) {
  Ground(0, 0);
  LogCapture capture;
  Make("Wrapping")->AddComponent<CharacterWorldWrapping>();
  Frames(2);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no character"), 1u) << capture.Dump();
}

}  // namespace

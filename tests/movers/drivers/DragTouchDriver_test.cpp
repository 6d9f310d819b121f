#include "movers/support/HandleFixture.h"

namespace {

constexpr float kStep = 35.0f / 60.0f;  // the capped speed over one frame

// A slider along world x over -5..5 with its handle on itself, the camera looking straight at it.
class DragTouchDriverTest : public HandleFixture {
 protected:
  void SetUp() override {
    HandleFixture::SetUp();
    slider = MakeMover("Slider");
    handle = Handle<DragTouchDriver>(slider);
    StartInput();
  }
  float Displacement() const { return slider->motionInfo.CurrentDisplacement; }
  // Grabs the handle at its centre and holds it past the poke time.
  void Grab() {
    Touch(TouchPhase::Began, Screen({0, 0, 0}));
    Hold(20);
  }

  Mover* slider = nullptr;
  DragTouchDriver* handle = nullptr;
};

TEST_F(DragTouchDriverTest, ThePieceFollowsTheFingerAtTheCappedSpeed) {
  Grab();
  ASSERT_EQ(Owner(), handle);
  EXPECT_TRUE(slider->IsControlled());
  EXPECT_EQ(Displacement(), 0.0f);
  Touch(TouchPhase::Moved, Screen({3, 0, 0}));
  EXPECT_FLOAT_EQ(handle->desiredDisplacement(), 3.0f);
  std::vector<float> path{Displacement()};
  for (int i = 0; i < 6; ++i) {
    Hold(1);
    path.push_back(Displacement());
  }
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float expected = Mathf::Min(3.0f, path[i - 1] + kStep);
    EXPECT_NEAR(path[i], expected, 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(path.back(), 3.0f);
  EXPECT_TRUE(slider->transform()->position() == Vector3(3, 0, 0));
  // Beyond the travel the goal is clamped to the limit.
  Touch(TouchPhase::Moved, Screen({6.5f, 0, 0}));
  EXPECT_FLOAT_EQ(handle->desiredDisplacement(), 5.0f);
}

TEST_F(DragTouchDriverTest, ReleaseSnapsFromWhereThePieceIsWithTheMomentumItHad) {
  slider->SetLimits(-20.0f, 20.0f);
  Grab();
  // A fast flick: the finger races ahead and the piece lags at 35 units a second, for longer than the
  // 0.2 s its momentum is measured over.
  Touch(TouchPhase::Moved, Screen({15.0f, 0, 0}));
  Hold(14);
  Lift();
  const float releasedAt = Displacement();
  ASSERT_LT(releasedAt, 10.0f);
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping);
  EXPECT_FLOAT_EQ(slider->translator.snapMotion.pos, releasedAt);
  EXPECT_NEAR(slider->translator.snapMotion.vel, 35.0f, 0.5f);
  EXPECT_FALSE(slider->translator.snapMotion.isCaptured());  // too fast for a notch yet
  for (int i = 0; i < 600 && slider->IsMoving(); ++i) Idle(1);
  // It coasts on past the release point and settles on a notch.
  EXPECT_FALSE(slider->IsMoving());
  EXPECT_EQ(Displacement(), Mathf::Round(Displacement()));
  EXPECT_GT(Displacement(), releasedAt);
}

TEST_F(DragTouchDriverTest, AShortPokeOfARestingPieceWobblesItInsteadOfSnapping) {
  Touch(TouchPhase::Began, Screen({0, 0, 0}));
  Hold(3);
  Lift();
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Wobbling);
  float furthest = 0.0f;
  for (int i = 0; i < 600 && slider->IsMoving(); ++i) {
    Idle(1);
    furthest = Mathf::Max(furthest, Mathf::Abs(Displacement()));
  }
  EXPECT_GT(furthest, 0.02f);  // it visibly wobbled
  EXPECT_EQ(Displacement(), 0.0f);

  // The same poke while the piece is still snapping snaps.
  slider->translator.SetDisplacement(0.4f);
  slider->EndInteraction();
  Touch(TouchPhase::Began, Screen({0.4f, 0, 0}));
  Hold(3);
  Lift();
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping);

  // Held too long: snaps.
  for (int i = 0; i < 600 && slider->IsMoving(); ++i) Idle(1);
  Grab();
  Lift();
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping);
}

TEST_F(DragTouchDriverTest, StrayingTooFarLetsGoOffTheAxisSoonerThanAlongIt) {
  struct Row {
    const char* name;
    Vector3 finger;
    bool released;
  };
  // The swept bounds run from x -5.5 to 5.5 and y -0.5 to 0.5.
  const Row rows[] = {
      {"inside the swept bounds", {5.4f, 0.4f, 0}, false},
      {"1.4 off to the side", {0, 1.9f, 0}, false},
      {"1.6 off to the side", {0, 2.1f, 0}, true},
      {"2.9 beyond the end along the axis", {8.4f, 0, 0}, false},
      {"3.1 beyond the end along the axis", {8.6f, 0, 0}, true},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 600 && slider->IsMoving(); ++i) Idle(1);
    slider->translator.SetDisplacement(0.0f);
    Grab();
    Touch(TouchPhase::Moved, Screen(row.finger));
    EXPECT_EQ(handle->touching(), !row.released) << row.name;
    EXPECT_EQ(Owner() == handle, !row.released) << row.name;
    if (row.released) {
      EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping) << row.name;
      // The rest of the touch goes nowhere.
      Touch(TouchPhase::Moved, Screen({0, 0, 0}));
      EXPECT_FALSE(handle->touching()) << row.name;
    }
    Lift();
  }
  for (int i = 0; i < 600 && slider->IsMoving(); ++i) Idle(1);
  slider->translator.SetDisplacement(0.0f);
  handle->config->releaseOverDistance = false;
  Grab();
  Touch(TouchPhase::Moved, Screen({0, 4, 0}));
  EXPECT_TRUE(handle->touching());
  Lift();
}

TEST_F(DragTouchDriverTest, ALockedPieceCannotBeGrabbedAndAHeldOneIsLetGo) {
  slider->Lock();
  Touch(TouchPhase::Began, Screen({0, 0, 0}));
  EXPECT_EQ(Owner(), nullptr);
  EXPECT_FALSE(handle->touching());
  Lift();
  slider->Unlock();
  Grab();
  ASSERT_TRUE(handle->touching());
  slider->Lock();
  Touch(TouchPhase::Moved, Screen({2, 0, 0}));
  EXPECT_FALSE(handle->touching());
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping);
  Lift();
}

TEST_F(DragTouchDriverTest, AnAxisOffTheThreeExactOnesStillDragsAndKeepsThePieceUnderTheFinger) {
  const float s = 0.70710678f;
  Mover* diagonal = MakeMover("Diagonal", {0, 3, 0}, [s](Mover& m) { m.limits.translateAxis = {s, 0, s}; });
  DragTouchDriver* diagonalHandle = Handle<DragTouchDriver>(diagonal);
  Frame();
  Touch(TouchPhase::Began, Screen({0, 3, 0}));
  ASSERT_EQ(Owner(), diagonalHandle);
  Hold(20);
  Touch(TouchPhase::Moved, Screen({1, 3, 0}));
  Hold(10);
  // Along the axis the piece travels sqrt 2 so that on screen it moved the finger's one unit.
  EXPECT_NEAR(diagonal->motionInfo.CurrentDisplacement, 1.4142135f, 1e-4f);
  EXPECT_NEAR(Screen(diagonal->transform()->position()).x, Screen({1, 3, 0}).x, 0.01f);
  Lift();
}

TEST_F(DragTouchDriverTest, ARayThatMissesTheDragPlaneLeavesTheGoalWhereItWas) {
  // An axis along the view has its drag plane edge-on to the camera: no touch ray meets it.
  Mover* along = MakeMover("Along", {0, 3, 0}, [](Mover& m) { m.limits.translateAxis = {0, 0, 1}; });
  DragTouchDriver* alongHandle = Handle<DragTouchDriver>(along);
  Frame();
  Touch(TouchPhase::Began, Screen({0, 3, 0}));
  ASSERT_EQ(Owner(), alongHandle);
  Touch(TouchPhase::Moved, Screen({0.3f, 3.2f, 0}));
  Hold(5);
  EXPECT_EQ(alongHandle->desiredDisplacement(), 0.0f);
  EXPECT_EQ(along->motionInfo.CurrentDisplacement, 0.0f);
  Lift();
}

TEST_F(DragTouchDriverTest, SettingsComeFromTheHandleElseTheSettingsServiceElseDefaults) {
  auto* own = handle->gameObject()->AddComponent<DragInputConfig>();
  own->SetSpeed(6.0f);
  Mover* second = MakeMover("Second", {0, 4, 0});
  auto* secondHandle = Handle<DragTouchDriver>(second);
  secondHandle->config = own;
  Frame();
  EXPECT_EQ(handle->config.get(), settings->dragInputConfig.get());
  Touch(TouchPhase::Began, Screen({0, 4, 0}));
  Hold(20);
  Touch(TouchPhase::Moved, Screen({3, 4, 0}));
  Hold(1);
  const float before = second->motionInfo.CurrentDisplacement;
  Hold(1);
  EXPECT_NEAR(second->motionInfo.CurrentDisplacement - before, 0.1f, 1e-5f);
  Lift();

  // No configuration anywhere, no mover above it: both are reported; defaults apply, the handle is inert.
  settings->dragInputConfig = nullptr;
  GameObject* orphan = Make("Orphan");
  orphan->AddComponent<BoxCollider>();
  LogCapture capture;
  auto* orphanHandle = orphan->AddComponent<DragTouchDriver>();
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Movers"), 2u) << capture.Dump();
  EXPECT_FALSE(orphanHandle->Enabled());
  EXPECT_EQ(orphanHandle->GetDriverName(), "DragHandle");
}

}  // namespace

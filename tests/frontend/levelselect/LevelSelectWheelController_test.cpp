#include "frontend/levelselect/LevelSelectWheelController.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ContentTypes.h"
#include "core/services/FinalUpdateService.h"
#include "frontend/levelselect/LevelSelectMandalaButton.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "movers/easing/EaseDriver.h"
#include "movers/gears/GearDriver.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"
#include "support/Near.h"
#include "support/ScopedFastForward.h"

namespace {

using engine::test::Near;

// A wheel of the default five sides over a belt of `count` faces, with a camera, a scroll mover that eases,
// and the gear to the prism.
struct WheelKit {
  GameObject* prism = nullptr;
  GameObject* hidden = nullptr;
  Mover* scroll = nullptr;
  Mover* rotator = nullptr;
  std::vector<LevelSelectWheelFace*> faces;
  LevelSelectWheelController wheel;

  void Build(TestScene& world, int count) {
    RegisterContentTypes();
    world.Make("Services")->AddComponent<FinalUpdateService>()->active = false;
    GameObject* camera = world.Make("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->orthographicSize = 10.0f;
    GameObject* scrollObject = world.Make("Scroll");
    scroll = scrollObject->AddComponent<Mover>();
    scroll->limits.minDisplacement = 0.0f;
    scroll->limits.maxDisplacement = 1000.0f;
    scrollObject->AddComponent<EaseDriver>();
    prism = world.Make("Prism");
    rotator = prism->AddComponent<Mover>();
    rotator->limits.motionType = MoverLimits::MotionType::Rotate;
    auto* gear = prism->AddComponent<GearDriver>();
    gear->moverInput = scroll;
    gear->gearType = GearType::TranslateToRotate;
    hidden = world.Make("Hidden");
    for (int i = 0; i < count; ++i)
      faces.push_back(world.Make("Face" + std::to_string(i), prism)->AddComponent<LevelSelectWheelFace>());
    wheel.scrollMover = scroll;
    wheel.rotatorGearDriver = gear;
    wheel.hiddenFacesContainer = hidden->transform();
    wheel.actualSceneCamera = camera->GetComponent<Camera>();
    for (LevelSelectWheelFace* face : faces) wheel.beforeSplitFaces.emplace_back(face);
  }

  std::vector<Ref<LevelSelectWheelFace>> Belt() const {
    return std::vector<Ref<LevelSelectWheelFace>>(faces.begin(), faces.end());
  }
  std::vector<int> Attached() const {
    std::vector<int> slots;
    for (std::size_t s = 0; s < wheel.orderedFaces.size(); ++s)
      if (wheel.orderedFaces[s]->isVisible) slots.push_back(static_cast<int>(s));
    return slots;
  }
};

class WheelGeometryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build(world, 12);
    Frame();  // faces record their prism, the gear takes hold of it
    kit.wheel.InitWheel();
  }
  WheelKit kit;
};

TEST_F(WheelGeometryTest, NotchIsTheFaceHeightWhenBothCamerasAreTheSameSize) {
  EXPECT_FLOAT_EQ(kit.scroll->limits.notchSeparation, 11.0f);
  EXPECT_NEAR(kit.wheel.CalculateRadius(), 7.5701f, 1e-3f);
}

TEST_F(WheelGeometryTest, ArrangingAtRestAttachesTheFiveFrontSlotsAndParksTheRest) {
  kit.wheel.ArrangeFaces(kit.Belt());
  EXPECT_EQ(kit.Attached(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int s = 0; s < 12; ++s) {
    const LevelSelectWheelFace* face = kit.faces[static_cast<std::size_t>(s)];
    EXPECT_EQ(face->faceIndex, s - 2);
    if (s <= 4) {
      EXPECT_EQ(face->transform()->parent(), kit.prism->transform()) << s;
      EXPECT_FLOAT_EQ(face->transform()->localPosition().x, 0.0f) << s;
    } else {
      EXPECT_EQ(face->transform()->parent(), kit.hidden->transform()) << s;
      EXPECT_FLOAT_EQ(face->transform()->localPosition().x, s * 10.0f + 100.0f) << s;
    }
  }
  // The first level's face stands r in front of the axis, facing the camera; one slot on is a fifth of a
  // turn further round.
  EXPECT_TRUE(Near(kit.faces[2]->transform()->localPosition(), Vector3(0, 0, -7.5701f), 1e-3f));
  EXPECT_TRUE(Near(kit.faces[3]->transform()->localPosition(),
                   Quaternion::AngleAxis(72.0f, -Vector3::right) * Vector3(0, 0, -7.5701f), 1e-3f));
  // One notch of scroll turns the prism one face.
  EXPECT_FLOAT_EQ(kit.wheel.rotatorGearDriver->gearedMultiplier, 1.0f / (11.0f * 5.0f));
}

TEST_F(WheelGeometryTest, TurningExchangesTheFaceAtTheBackOneBoundaryAtATime) {
  kit.wheel.ArrangeFaces(kit.Belt());
  struct Step {
    float to;
    std::vector<int> attached;
  };
  const std::vector<Step> steps = {
      {125.9f, {0, 1, 2, 3, 4}}, {126.0f, {1, 2, 3, 4, 5}}, {198.0f, {2, 3, 4, 5, 6}},
      {300.0f, {3, 4, 5, 6, 7}}, {0.0f, {1, 2, 3, 4, 5}},
  };
  float last = 0.0f;
  for (const Step& step : steps) {
    kit.wheel.UpdateFaceVisibility(step.to, last);
    EXPECT_EQ(kit.Attached(), step.attached) << "at " << step.to;
    last = step.to;
  }
}

TEST_F(WheelGeometryTest, AJumpOfAWholeTurnExchangesEveryFaceItPassedInOrder) {
  kit.wheel.ArrangeFaces(kit.Belt());
  kit.wheel.UpdateFaceVisibility(360.0f, 0.0f);
  // One slot behind the window an arrangement at a whole turn would attach.
  EXPECT_EQ(kit.Attached(), (std::vector<int>{4, 5, 6, 7, 8}));
  kit.wheel.UpdateFaceVisibility(360.0f, 360.0f);  // no turn, no change
  EXPECT_EQ(kit.Attached(), (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST_F(WheelGeometryTest, SlotsOffTheBeltAreIgnored) {
  kit.wheel.ArrangeFaces(kit.Belt());
  kit.wheel.SetFaceVisibility(-1, true);
  kit.wheel.SetFaceVisibility(12, true);
  EXPECT_EQ(kit.Attached(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(WheelGeometryTest, ScrollPositionsCountInNotchesFromTheFirstLevelsFace) {
  kit.wheel.ArrangeFaces(kit.Belt());
  GameObject* buttonObject = Make("Button", kit.faces[5]->gameObject());
  auto* button = buttonObject->AddComponent<LevelSelectMandalaButton>();
  button->face = kit.faces[5];
  kit.wheel.SetRotation(*kit.faces[5]);
  EXPECT_FLOAT_EQ(kit.scroll->motionInfo.CurrentDisplacement, 33.0f);
  EXPECT_FLOAT_EQ(kit.wheel.GetFaceCenterednessParam(*kit.faces[5]), 0.0f);
  EXPECT_FLOAT_EQ(kit.wheel.GetFaceCenterednessParam(*kit.faces[4]), 1.0f);
  kit.wheel.SetMaxRotation(*button);
  EXPECT_FLOAT_EQ(kit.scroll->limits.maxDisplacement, 35.0f);

  // The gear turns the prism a face per notch; tracking exchanges the faces it turned past (126 and 198
  // degrees), which leaves the window one slot behind the one an arrangement at 216 degrees makes.
  Frames(2);
  kit.wheel.TrackRotation();
  EXPECT_NEAR(kit.rotator->motionInfo.CurrentAngle, 216.0f, 1e-3f);
  EXPECT_EQ(kit.Attached(), (std::vector<int>{2, 3, 4, 5, 6}));

  // Easing to the button's face ends at its scroll, at once when fast-forwarding.
  kit.scroll->translator.SetDisplacement(0.0f);
  {
    ScopedFastForward fastForward;
    Routine ease = kit.wheel.ScrollToButton(*button, 1.0f);
    (void)ease;
  }
  EXPECT_FLOAT_EQ(kit.scroll->motionInfo.CurrentDisplacement, 33.0f);
}

TEST_F(WheelGeometryTest, ANotchFollowsTheSceneCameraAgainstTheAuthoredOne) {
  GameObject* authored = Make("Authored");
  auto* camera = authored->AddComponent<Camera>();
  camera->orthographicSize = 20.0f;
  kit.wheel.actualSceneCamera = camera;
  kit.wheel.InitWheel();
  EXPECT_FLOAT_EQ(kit.scroll->limits.notchSeparation, 11.0f * 10.0f / 20.0f);
}

TEST_F(WheelGeometryTest, TheBranchOrdersPutTheRightBranchFirstAndThenInterleaveBoth) {
  kit.wheel.beforeSplitFaces = {kit.faces[0], kit.faces[1], kit.faces[2]};
  kit.wheel.rightSplitFaces = {kit.faces[3], kit.faces[4]};
  kit.wheel.leftSplitFaces = {kit.faces[5]};
  kit.wheel.afterSplitFaces = {kit.faces[6]};
  kit.wheel.endBlankFaces = {kit.faces[7]};
  const auto order = [&] {
    std::vector<LevelSelectWheelFace*> out;
    for (const auto& face : kit.wheel.orderedFaces) out.push_back(face.get());
    return out;
  };
  kit.wheel.LayOutRotatorBeforeSplit();
  const auto& f = kit.faces;
  EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[1], f[2], f[3], f[4], f[6], f[5], f[7]}));
  kit.wheel.LayOutRotatorAfterSplit();
  EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[1], f[2], f[3], f[5], f[4], f[6], f[7]}));
  kit.wheel.LayOutRotatorInALine();  // places the faces in a row and keeps the slots
  EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[1], f[2], f[3], f[5], f[4], f[6], f[7]}));
  EXPECT_TRUE(Near(f[5]->transform()->localPosition(), Vector3(16.0f * 4, 0, -7.5701f), 1e-3f));
}

TEST_F(WheelGeometryTest, AWheelWithoutNotchesOrSidesNeitherDividesByZeroNorCentresAFace) {
  kit.wheel.ArrangeFaces(kit.Belt());
  kit.scroll->limits.notchSeparation = 0.0f;
  EXPECT_FLOAT_EQ(kit.wheel.GetFaceCenterednessParam(*kit.faces[2]), 1.0f);  // nothing is tappable

  kit.scroll->limits.notchSeparation = 11.0f;
  kit.wheel.numFacesOnWheel = 0;
  LogCapture log;
  kit.wheel.ArrangeFaces(kit.Belt());
  EXPECT_EQ(log.Count(LogLevel::Error, "at least one face"), 1u) << log.Dump();
  kit.wheel.UpdateFaceVisibility(90.0f, 0.0f);                   // no turn to follow on a wheel with no sides
  EXPECT_EQ(kit.Attached(), (std::vector<int>{0, 1, 2, 3, 4}));  // as the last sound arrangement left them
}

}  // namespace

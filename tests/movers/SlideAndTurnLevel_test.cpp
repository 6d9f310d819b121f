#include <map>
#include <string>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/drivers/DragTouchDriver.h"
#include "movers/drivers/RotateTouchDriver.h"
#include "movers/input/InputService.h"
#include "presentation/camera/CameraController.h"
#include "support/EngineTest.h"
#include "support/ScriptedTouches.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"
#include "world/path/AStarPathfinder.h"

namespace {

// The level in tests/fixtures/movers/SlideAndTurn: the tap-to-walk level with a sliding and a rotating
// block, played with scripted touches.
class SlideAndTurnLevelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/movers/SlideAndTurn.scene.json";
    auto data = ContentRoot::ReadJson(file);
    ASSERT_TRUE(data);
    LogCapture capture;
    ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
    heroine = FindObjectOfType<SubtractedCharacterLocomotion>();
    input = FindObjectOfType<InputService>();
    pathfinder = FindObjectOfType<AStarPathfinder>();
    for (NavFaceHolder* holder : FindObjectsOfType<NavFaceHolder>())
      faces[holder->gameObject()->name] = holder->navFace();
    for (Mover* mover : FindObjectsOfType<Mover>()) movers[mover->gameObject()->name] = mover;
    slider = movers["Slider"];
    turner = movers["Turner"];
    sliderHandle = FindObjectOfType<DragTouchDriver>();
    turnerHandle = FindObjectOfType<RotateTouchDriver>();
    ASSERT_TRUE(heroine && input && pathfinder && slider && turner && sliderHandle && turnerHandle);
  }

  Vector2 Screen(const Vector3& world) const {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Tap(const NavFace* face) { touches.Tap(Screen(face->worldPosition)); }
  void WaitForRest(Mover* mover) {
    for (int i = 0; i < 900 && mover->IsMoving(); ++i) touches.Idle(1);
  }
  bool PathExists(NavFace* from, NavFace* to) {
    pathfinder->PathFromTo(from, to, heroine->navPermissions, 7);
    return !pathfinder->lastPath().empty();
  }
  GameTouch& Record() { return *input->touchInput.GetTouchForFingerId(0); }
  float Displacement() const { return slider->motionInfo.CurrentDisplacement; }

  SubtractedCharacterLocomotion* heroine = nullptr;
  InputService* input = nullptr;
  AStarPathfinder* pathfinder = nullptr;
  std::map<std::string, NavFace*> faces;
  std::map<std::string, Mover*> movers;
  Mover* slider = nullptr;
  Mover* turner = nullptr;
  DragTouchDriver* sliderHandle = nullptr;
  RotateTouchDriver* turnerHandle = nullptr;
  ScriptedTouches touches;
};

TEST_F(SlideAndTurnLevelTest, DraggingTheSliderIntoTheGapLinksTheWorldAndTheHeroineCrossesIt) {
  NavFace* nearFace = faces["FaceNear"];
  NavFace* beyond = faces["FaceBeyond"];
  NavFace* onSlider = faces["FaceSlider"];
  ASSERT_EQ(heroine->currentFace(), nearFace);
  ASSERT_EQ(NavService::Instance()->GetLink(nearFace, onSlider), nullptr);
  ASSERT_FALSE(PathExists(nearFace, beyond));
  Tap(beyond);
  touches.Idle(60);
  EXPECT_EQ(heroine->currentFace(), nearFace);  // nowhere to go yet

  // A short poke of the resting slider wobbles it back onto its unit.
  touches.Touch(TouchPhase::Began, Screen(sliderHandle->transform()->position()));
  ASSERT_EQ(Record().GetDriver(), sliderHandle);
  touches.Hold(2);
  touches.Lift();
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Wobbling);
  WaitForRest(slider);
  EXPECT_EQ(Displacement(), 0.0f);

  // A drag three units down: the slider follows at 35 units a second and is let go while still moving.
  touches.Touch(TouchPhase::Began, Screen(sliderHandle->transform()->position()));
  ASSERT_EQ(Record().GetDriver(), sliderHandle);
  touches.Hold(20);
  const Vector3 grabbed = Record().startWorldPosition;
  touches.Touch(TouchPhase::Moved, Screen(grabbed - Vector3(0, 3, 0)));
  EXPECT_NEAR(sliderHandle->desiredDisplacement(), -3.0f, 1e-4f);
  float previous = Displacement();
  for (int i = 0; i < 3; ++i) {
    touches.Hold(1);
    EXPECT_NEAR(previous - Displacement(), 35.0f / 60.0f, 1e-4f) << i;
    previous = Displacement();
  }
  touches.Lift();
  const float momentum = slider->translator.snapMotion.vel;
  EXPECT_EQ(slider->translator.CurrentState(), MoverTranslator::State::Snapping);
  EXPECT_LT(momentum, -1.0f);  // fast enough to coast before a notch takes it
  EXPECT_FLOAT_EQ(slider->translator.snapMotion.pos, Displacement());
  WaitForRest(slider);
  EXPECT_EQ(Displacement(), -3.0f);

  // After the move navigation has relinked: the gap is bridged.
  touches.Idle(1);
  EXPECT_TRUE(onSlider->worldPosition == Vector3(-1, 0, 0)) << ToString(onSlider->worldPosition, 6);
  EXPECT_NE(NavService::Instance()->GetLink(nearFace, onSlider), nullptr);
  EXPECT_NE(NavService::Instance()->GetLink(onSlider, beyond), nullptr);
  ASSERT_TRUE(PathExists(nearFace, beyond));

  // The heroine walks onto the slider and, standing on it, locks it: its handle cannot be grabbed.
  Tap(onSlider);
  for (int i = 0; i < 120 && (heroine->isMoving() || heroine->currentFace() != onSlider); ++i) touches.Idle(1);
  ASSERT_EQ(heroine->currentFace(), onSlider);
  EXPECT_TRUE(slider->Locked());
  EXPECT_FALSE(sliderHandle->Enabled());
  touches.Touch(TouchPhase::Began, Screen(sliderHandle->transform()->position()));
  EXPECT_EQ(Record().GetDriver(), nullptr);
  touches.Touch(TouchPhase::Moved, Screen(sliderHandle->transform()->position() + Vector3(0, 2, 0)));
  touches.Lift();
  EXPECT_EQ(Displacement(), -3.0f);

  // On across the bridge; once she is off it, the slider is free again.
  Tap(beyond);
  for (int i = 0; i < 120 && (heroine->isMoving() || heroine->currentFace() != beyond); ++i) touches.Idle(1);
  EXPECT_EQ(heroine->currentFace(), beyond);
  EXPECT_FALSE(slider->Locked());
}

TEST_F(SlideAndTurnLevelTest, TurningTheTurnerSwingsItsFaceRoundBehindTheNearFace) {
  NavFace* nearFace = faces["FaceNear"];
  NavFace* onTurner = faces["FaceTurner"];
  ASSERT_EQ(NavService::Instance()->GetLink(nearFace, onTurner), nullptr);
  ASSERT_FALSE(PathExists(nearFace, onTurner));

  // The handle sits over a walkable face: held past the tap time, the touch passes to the handle.
  touches.Touch(TouchPhase::Began, Screen(turnerHandle->transform()->position()));
  EXPECT_NE(Record().GetDriver(), turnerHandle);
  touches.Hold(20);
  ASSERT_EQ(Record().GetDriver(), turnerHandle);
  EXPECT_FLOAT_EQ(Mathf::Abs(turnerHandle->desiredAngle()), 4.0f);  // the push of a resting piece
  // A quarter turn back around the pivot, on the plane through the grabbed point.
  const Vector3 pivot = turner->transform()->position();
  const Vector3 grabbed = Record().startWorldPosition;
  const Vector3 turned = pivot + Quaternion::AngleAxis(-90.0f, Vector3::up) * (grabbed - pivot);
  touches.Touch(TouchPhase::Moved, Screen(turned));
  EXPECT_NEAR(turnerHandle->desiredAngle(), turnerHandle->desiredAngle() > -90.0f ? -86.0f : -94.0f, 0.05f);
  touches.Hold(20);  // the piece catches up at 700 degrees a second, then rests under the finger
  touches.Lift();
  WaitForRest(turner);
  EXPECT_EQ(turner->motionInfo.CurrentAngle, -90.0f);

  touches.Idle(1);
  EXPECT_TRUE(onTurner->worldPosition == Vector3(0, 0, -1));
  EXPECT_NE(NavService::Instance()->GetLink(nearFace, onTurner), nullptr);
  ASSERT_TRUE(PathExists(nearFace, onTurner));
  Tap(onTurner);
  for (int i = 0; i < 120 && (heroine->isMoving() || heroine->currentFace() != onTurner); ++i) touches.Idle(1);
  EXPECT_EQ(heroine->currentFace(), onTurner);
}

}  // namespace

/*
 * Exercises the legacy rotator through its touch driver, sensors, actuators, audio and save
 * record. Touch tests call Wheel first, which fills the shared driver, touch and detector
 * pointers, then Grab, Sweep and Lift to play a finger circling the pivot. The other tests mostly
 * build a bare rotator and set its angle directly. The driver's angle is a running total that may
 * pass 360 or go below zero, while the transform shows only the equivalent pose, so the two are
 * checked separately.
 */
#include <cmath>
#include <string>

#include "characters/sensors/CharacterNavDetector.h"
#include "engine/physics/Physics2D.h"
#include "movers/legacy/LegacyActuators.h"
#include "movers/legacy/LegacyAudio.h"
#include "movers/legacy/LegacyRecords.h"
#include "movers/legacy/LegacySensors.h"
#include "movers/support/LegacyFixture.h"

namespace {

// A wheel at the origin turning about the view direction, its touch box two units to the right.
class LegacyRotatorTest : public HandleFixture {
 protected:
  template <class Actuator = DEPRECATED_RotatorLinearActuator, class Driver = DEPRECATED_RotatorDriver>
  Driver* Rotator(const std::string& name, const Vector3& at = Vector3::zero, const Vector3& axis = Vector3::forward,
                  GameObject* parent = nullptr) {
    return legacy.Rotator<Actuator, Driver>(name, at, axis, parent);
  }
  static float ShownAngle(const Transform* t, const Vector3& axis) { return LegacyPieces::ShownAngle(t, axis); }
  // Has to run before Grab or Handle, which dereference touch. With withDetector false the
  // detector member stays null.
  DEPRECATED_RotatorTouchDriver* Wheel(bool withDetector = true) {
    driver = Rotator("Wheel");
    GameObject* object = driver->gameObject();
    GameObject* grip = Make("Grip", object);
    grip->transform()->SetLocalPosition(Vector3(2, 0, 0));
    grip->AddComponent<BoxCollider>();
    // The touch driver sits on the box's object; its handles are that object's children.
    Make("GripHandle", grip)->AddComponent<HandleController>();
    if (withDetector) {
      detector = grip->AddComponent<CharacterNavDetector>();
      detector->transformToSearch = object->transform();
    }
    touch = grip->AddComponent<DEPRECATED_RotatorTouchDriver>();
    touch->rotatorDriver = driver;
    StartInput();
    return touch;
  }
  // Degrees run from +x towards +y, so 90 gives (0, 2). The default radius equals the grip's
  // offset from the pivot.
  Vector2 OnCircle(float degrees, float radius = 2.0f) const {
    const float r = degrees * Mathf::Deg2Rad;
    return Screen({radius * std::cos(r), radius * std::sin(r), 0});
  }
  // The finger on the grip wherever the wheel has turned it.
  void Grab() {
    Touch(TouchPhase::Began, Screen(touch->transform()->position()));
    Hold(2);
  }
  // The finger swept around the pivot in 30-degree steps.
  void Sweep(float from, float to) {
    // The first move lands one step past `from`, so Sweep(0, 90) sends 30, 60 and 90. The 0.01
    // margin keeps float error from dropping the last one. A span that is not a multiple of 30
    // stops short of `to`, and equal ends send nothing.
    const float step = to > from ? 30.0f : -30.0f;
    for (float a = from + step; step > 0 ? a <= to + 0.01f : a >= to - 0.01f; a += step)
      Touch(TouchPhase::Moved, OnCircle(a));
  }
  HandleController* Handle() const { return touch->gameObject()->GetComponentInChildren<HandleController>(); }

  DEPRECATED_RotatorDriver* driver = nullptr;
  DEPRECATED_RotatorTouchDriver* touch = nullptr;
  CharacterNavDetector* detector = nullptr;

  LegacyPieces legacy{world};
};

TEST_F(LegacyRotatorTest, TheClosestStepRoundsHalvesToEvenAndAZeroStepKeepsTheAngle) {
  auto* r = Rotator("Wheel");
  // The angle is divided by the 90-degree step and rounded: 135 / 90 = 1.5 goes to 2 and gives
  // 180, while 225 / 90 = 2.5 also goes to 2. -45 gives -0.5, which rounds to 0.
  const std::pair<float, float> cases[] = {{44, 0}, {46, 90}, {135, 180}, {225, 180}, {-45, 0}, {-46, -90}, {719, 720}};
  for (const auto& [in, out] : cases) EXPECT_EQ(r->CalculateClosestStepAngle(in), out) << in;
  r->limitRotation = true;
  // 170 is nearest to 180, but with limits on the result is held to 90, the maximum this rotator
  // starts with.
  EXPECT_EQ(r->CalculateClosestStepAngle(170), 90.0f);
  r->limitRotation = false;
  // A step of zero cannot be divided by, so the angle comes back unrounded.
  r->snapStep = 0.0f;
  EXPECT_EQ(r->CalculateClosestStepAngle(37.5f), 37.5f);
  EXPECT_EQ(r->CalculateClosestStepRotation(Quaternion::AngleAxis(37.5f, Vector3::forward)), 37.5f);
  r->snapStep = 90.0f;
  EXPECT_EQ(r->CalculateClosestStepRotation(Quaternion::AngleAxis(-100, Vector3::forward)), -90.0f);
}

TEST_F(LegacyRotatorTest, TheFingerTurnsThePieceByTheAngleItSweepsAndWholeTurnsAccumulate) {
  Wheel();
  Grab();
  ASSERT_EQ(Owner(), touch);
  Sweep(0, 720);
  EXPECT_NEAR(driver->currentAngle(), 720.0f, 0.05f);
  // The finger is back at 0 on the circle after two turns, so moving to 44 adds 44 to the total:
  // 720 + 44 = 764.
  Touch(TouchPhase::Moved, OnCircle(44));
  EXPECT_NEAR(driver->currentAngle(), 764.0f, 0.05f);
  EXPECT_NEAR(ShownAngle(driver->transform(), Vector3::forward), 44.0f, 0.05f);
  Lift();
  // Letting go snaps to the closest step with the turns kept: 764 / 90 is about 8.49, so 8 * 90 =
  // 720.
  EXPECT_EQ(driver->currentAngle(), 720.0f);
}

TEST_F(LegacyRotatorTest, WithLimitsTheAngleStopsAtTheLimitDuringTheDrag) {
  Wheel();
  driver->limitRotation = true;
  driver->minimumLimit = 0.0f;
  driver->maximumLimit = 90.0f;
  Grab();
  Sweep(0, 150);
  EXPECT_EQ(driver->currentAngle(), 90.0f);
  // The way back covers 210 degrees, more than the whole 90-degree range, so the angle is sure to
  // run into the minimum.
  Sweep(150, -60);
  EXPECT_EQ(driver->currentAngle(), 0.0f);
  Lift();
}

TEST_F(LegacyRotatorTest, DisablingDuringATurnSnapsAndRetractsAndEnablingBringsTheHandlesBack) {
  Wheel();
  Grab();
  Sweep(0, 60);
  touch->DisableRotator();
  // Disabling snaps at once, with the finger still down: 60 / 90 rounds to 1, giving 90. The sweep
  // that follows must then leave the angle alone.
  EXPECT_EQ(driver->currentAngle(), 90.0f);
  EXPECT_FALSE(touch->touchActive);
  EXPECT_FALSE(Handle()->handlesOpen());
  Sweep(60, 180);
  EXPECT_EQ(driver->currentAngle(), 90.0f);
  Lift();
  touch->EnableRotator();
  EXPECT_TRUE(Handle()->handlesOpen());
}

TEST_F(LegacyRotatorTest, ACharacterOnThePieceEndsATurnAndKeepsTheHandlesInUntilItLeaves) {
  Wheel();
  GeoChunk* chunk = Chunk(driver->gameObject(), {Vector3(0, 0, 1)});
  StubCharacter* character = Character();  // before the detector first looks: it lists characters once
  touch->disableWhenCharacterPresent = true;
  Frame();
  NavFace* face = chunk->geoFaceNavPairs.at(0).navFace;
  Grab();
  Sweep(0, 120);
  EXPECT_TRUE(touch->rotatorEnabled());
  character->StandOn(face);
  Hold(1);
  // The turn ends as a release would, on the closest step: 120 / 90 rounds to 1, so 90.
  EXPECT_EQ(driver->currentAngle(), 90.0f);
  EXPECT_FALSE(touch->rotatorEnabled());
  EXPECT_FALSE(Handle()->handlesOpen());
  Lift();
  touch->EnableRotator();  // asked back while the character still stands there: in again next frame
  EXPECT_TRUE(Handle()->handlesOpen());
  Idle(1);
  EXPECT_FALSE(Handle()->handlesOpen());
  character->StandOn(Flat(Vector3(9, 9, 9)));
  // Nothing calls EnableRotator this time; the frame itself brings the handles back once the
  // character is elsewhere.
  Idle(1);
  EXPECT_TRUE(Handle()->handlesOpen());
}

TEST_F(LegacyRotatorTest, ARotatorWithoutADetectorSeesNoCharacter) {
  LogCapture log;
  Wheel(false);
  touch->disableWhenCharacterPresent = true;
  Idle(2);
  EXPECT_TRUE(touch->rotatorEnabled());
  Grab();
  Sweep(0, 90);
  EXPECT_NEAR(driver->currentAngle(), 90.0f, 0.05f);
  Lift();
}

TEST_F(LegacyRotatorTest, TheAngleSensorWrapsOnOneSideOnly) {
  auto* r = Rotator("Wheel");
  auto* sensor = Make("Sensor")->AddComponent<DEPRECATED_RotatorAngleSensor>();
  EXPECT_FALSE(sensor->AreConditionsMet());  // no driver
  sensor->rotatorDriver = r;
  sensor->triggerAngle = 90.0f;
  sensor->wrapAngle = true;
  // With wrapping, the distance counts forward from the trigger: 452 and -268 both come to 92, 2
  // past it, but 88 counts as 358 past. Without wrapping, 88 is simply 2 away and 452 is 362 away.
  const std::pair<float, bool> cases[] = {{92, true}, {452, true}, {88, false}, {-268, true}, {90, true}, {95, false}};
  for (const auto& [angle, met] : cases) {
    // No frame is needed between these two calls, because this sensor reads the driver's angle
    // when asked.
    r->SetCurrentAngle(angle);
    EXPECT_EQ(sensor->AreConditionsMet(), met) << angle;
  }
  sensor->wrapAngle = false;
  r->SetCurrentAngle(88);
  EXPECT_TRUE(sensor->AreConditionsMet());
  r->SetCurrentAngle(452);
  EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST_F(LegacyRotatorTest, TheLimitSensorComparesExactlyAsOfItsLastFrame) {
  auto* r = Rotator("Wheel");
  r->limitRotation = true;
  auto* sensor = Make("Sensor")->AddComponent<DEPRECATED_RotatorSensor>();
  sensor->rotator = r;
  sensor->condition = DEPRECATED_RotatorSensor::Condition::RotatorAtMax;
  r->SetCurrentAngle(90.0f);
  EXPECT_FALSE(sensor->AreConditionsMet());  // not until its own frame
  Frame();
  EXPECT_TRUE(sensor->AreConditionsMet());
  // There is no tolerance: a thousandth of a degree below the maximum no longer counts as being
  // there.
  r->SetCurrentAngle(89.999f);
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST_F(LegacyRotatorTest, TheSpringActuatorTurnsToItsTargetAndReportsWhileItMoves) {
  auto* r = Rotator<DEPRECATED_RotatorPhysicsActuator>("Wheel");
  // The cast holds only because the rotator was built with this actuator type as its template
  // argument.
  auto* spring = static_cast<DEPRECATED_RotatorPhysicsActuator*>(r->rotatorActuator());
  r->SetActuatorTargetOrientation(r->CalculateLocalOrientationFromAngle(90.0f));
  // Setting a target does not count as moving; that starts with the first fixed step.
  EXPECT_FALSE(spring->isMoving());
  spring->FixedUpdate();  // u = 400 * 90 * 0.02 = 720 degrees a second, turned by 720 * 0.02
  EXPECT_NEAR(spring->_currentAngularVelocity.z, 720.0f, 1e-2f);
  EXPECT_NEAR(ShownAngle(spring->transform(), Vector3::forward), 14.4f, 1e-3f);
  EXPECT_TRUE(spring->isMoving());
  int steps = 1;
  // The cap of 500 ends the loop if the spring never settles. The check below is tighter: 100
  // steps of 0.02 are two seconds.
  while (spring->isMoving() && steps < 500) {
    spring->FixedUpdate();
    ++steps;
  }
  EXPECT_LT(steps, 100);
  EXPECT_NEAR(ShownAngle(spring->transform(), Vector3::forward), 90.0f, 0.05f);
}

TEST_F(LegacyRotatorTest, TheGravityBlockIsKinematicWhileTheRotatorTurnsAndDynamicFromRestOnceItStops) {
  auto* r = Rotator<DEPRECATED_RotatorPhysicsActuator>("Wheel");
  auto* spring = static_cast<DEPRECATED_RotatorPhysicsActuator*>(r->rotatorActuator());
  GameObject* blockObject = Make("Block", r->gameObject());
  blockObject->transform()->SetLocalPosition(Vector3(1, 0, 0));
  auto* body = blockObject->AddComponent<Rigidbody2D>();
  auto* block = blockObject->AddComponent<GravityBlock>();
  block->blockRigidBody = body;
  block->parentRotator = spring;
  block->FixedUpdate();
  EXPECT_FALSE(body->isKinematic());
  r->SetActuatorTargetOrientation(r->CalculateLocalOrientationFromAngle(90.0f));
  spring->FixedUpdate();
  ASSERT_TRUE(spring->isMoving());
  // The block reads the actuator's state in its own step, so the spring has to step first for the
  // turn to be seen.
  block->FixedUpdate();
  EXPECT_TRUE(body->isKinematic());
  // Gives the body a speed to lose, so that the zero velocity at the end proves it was reset on
  // becoming dynamic.
  body->SetVelocity(Vector2(3, 0));
  while (spring->isMoving()) spring->FixedUpdate();
  block->FixedUpdate();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->velocity(), Vector2::zero);
}

TEST_F(LegacyRotatorTest, AGeometryPropWithoutAnAnglePerLevelGrowsNothingAndTheAudioWrapsTheAngle) {
  auto* r = Rotator("Wheel");
  auto* tree = Make("Tree")->AddComponent<DEPRECATED_TreeLevelRotator>();
  tree->rotator = r;
  // 270 / 90 = 3 levels, whichever way the wheel turned.
  r->SetCurrentAngle(-270.0f);
  Frame();
  EXPECT_EQ(tree->currentGrowth, 3.0f);
  tree->anglePerLevel = 0.0f;
  Frame();
  EXPECT_EQ(tree->currentGrowth, 0.0f);

  // This builds a second rotator; `driver` and `touch` belong to it, while `r` still drives the
  // tree.
  Wheel();
  auto* audio = touch->gameObject()->AddComponent<DEPRECATED_RotatorAudio>();
  Frame();
  driver->limitRotation = true;
  driver->minimumLimit = 0.0f;
  driver->maximumLimit = 0.0f;  // no range: position 0, not NaN
  Grab();
  EXPECT_EQ(audio->positionNormalised(), 0.0f);
  Lift();
  driver->limitRotation = false;
  // -450 wraps to -450 + 720 = 270. Without limits the position is the share of a full turn, 270 /
  // 360 = 0.75.
  driver->ForceCurrentAngle(-450.0f);
  Grab();
  EXPECT_NEAR(audio->currentAngle(), 270.0f, 1e-3f);
  EXPECT_NEAR(audio->positionNormalised(), 0.75f, 1e-5f);
  Lift();
}

TEST_F(LegacyRotatorTest, TheRecordKeepsTheAngle) {
  auto* r = Rotator("Wheel");
  auto* record = r->gameObject()->AddComponent<DEPRECATED_SaveRotator>();
  r->ForceCurrentAngle(450.0f);
  record->OnSave();
  // Clears the angle so that the 450 read after loading can only come from the record. The whole
  // turn survives, while the transform shows 450 - 360 = 90; DeltaAngle treats angles a full turn
  // apart as equal.
  r->ForceCurrentAngle(0.0f);
  record->OnLoad();
  EXPECT_EQ(r->currentAngle(), 450.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(ShownAngle(r->transform(), Vector3::forward), 90.0f), 0.0f, 1e-3f);
}

}  // namespace

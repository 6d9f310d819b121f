/*
 * Tests the sensors that watch a mover: its limits, values it passes, starts and stops, rest and
 * angular speed. A test links sensors to a mover, moves it through its translator or rotator, runs
 * a frame and asks AreConditionsMet. A mover held by StartInteraction counts as moving, which
 * matters to sensors that wait for rest. Sensors that compare values between frames spend their
 * first frame on taking a reading. The last test loads a scene file and follows the signals
 * through to a trigger.
 */
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "logic/triggers/BaseTrigger.h"
#include "movers/easing/EaseDriver.h"
#include "movers/sensors/MoverDisplacementSensors.h"
#include "movers/sensors/MoverSensors.h"
#include "movers/support/MoverFixture.h"

namespace {

class MoverSensorsTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
  }
  // Works for sensors whose field is called mover, and sets it before their first frame, so that
  // none reports a missing one. MoverMomentumSensor keeps its mover in _mover and is set up by
  // hand further down.
  template <class T>
  T* SensorOn(Mover* mover) {
    T* sensor = Make("Sensor")->AddComponent<T>();
    sensor->mover = mover;
    return sensor;
  }
  Mover* Rotating(const std::string& name = "Wheel") {
    return MakeMover(name, Vector3::zero, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
  }
};

struct LimitCase {
  float displacement;
  MoverSensor::Condition condition;
  bool met;
};

TEST_F(MoverSensorsTest, LimitConditionsUseATolerance_AwayFromALimitIsExact) {
  // The limits here are -5 and 5. AtMax accepts 4.9985, which is 0.0015 short, but not 4.99.
  // NotAtMin has no tolerance, so at -4.999 both AtMin and NotAtMin are met: near a limit the two
  // are not opposites.
  const std::vector<LimitCase> cases = {
      {5.0f, MoverSensor::Condition::AtMax, true},      {5.0f, MoverSensor::Condition::NotAtMax, false},
      {4.9985f, MoverSensor::Condition::AtMax, true},   {4.99f, MoverSensor::Condition::AtMax, false},
      {-4.999f, MoverSensor::Condition::AtMin, true},   {-4.999f, MoverSensor::Condition::NotAtMin, true},
      {-5.0f, MoverSensor::Condition::NotAtMin, false}, {0.0f, MoverSensor::Condition::AtMin, false},
      {0.0f, MoverSensor::Condition::NotAtMax, true},
  };
  Mover* mover = MakeMover("Gate");
  std::vector<MoverSensor*> sensors;
  for (const LimitCase& c : cases) {
    sensors.push_back(SensorOn<MoverSensor>(mover));
    sensors.back()->condition = c.condition;
  }
  Frame();
  // The sensors share one mover, so each case sets its own displacement, runs a frame and reads
  // only its own sensor.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    mover->translator.SetDisplacement(cases[i].displacement);
    Frame();
    EXPECT_EQ(sensors[i]->AreConditionsMet(), cases[i].met) << "case " << i;
  }
}

TEST_F(MoverSensorsTest, LimitSensorsWaitForRestUnlessToldNotTo_AndTestTheChosenValue) {
  Mover* wheel =
      MakeMover("Wheel", Vector3::zero, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
  auto* atRest = SensorOn<MoverSensor>(wheel);
  atRest->motionType = MoverLimits::MotionType::Rotate;
  atRest->condition = MoverSensor::Condition::AtMax;
  auto* anyTime = SensorOn<MoverSensor>(wheel);
  anyTime->motionType = MoverLimits::MotionType::Rotate;
  anyTime->condition = MoverSensor::Condition::AtMax;
  anyTime->whenAtRest = false;
  // The same limit on the displacement, which stays at 0.
  auto* onDisplacement = SensorOn<MoverSensor>(wheel);
  onDisplacement->condition = MoverSensor::Condition::AtMax;
  onDisplacement->whenAtRest = false;
  Frame();
  wheel->StartInteraction();
  wheel->rotator.SetRotationToAngle(90.0f);
  Frame();
  EXPECT_FALSE(atRest->AreConditionsMet());
  EXPECT_TRUE(anyTime->AreConditionsMet());
  EXPECT_FALSE(onDisplacement->AreConditionsMet());
  wheel->EndInteraction();
  // The wheel may go on moving after the interaction ends, so the sensor that waits for rest is
  // asked once it has settled. The cap of 300 frames, or 5 seconds, keeps a wheel that does not
  // settle from hanging the test, and the extra frame lets the sensor see the rest.
  for (int i = 0; i < 300 && wheel->IsMoving(); ++i) Frame();
  Frame();
  EXPECT_FLOAT_EQ(wheel->motionInfo.CurrentAngle, 90.0f);
  EXPECT_TRUE(atRest->AreConditionsMet());
}

TEST_F(MoverSensorsTest, EqualIsMetWhenTheValueIsPassedWithinAFrame) {
  Mover* mover = MakeMover("Gate");
  Frame();
  mover->translator.SetDisplacement(1.0f);
  auto* passing = SensorOn<MoverDisplacementSensor>(mover);
  passing->DisplacementValue = 2.0f;
  passing->whenAtRest = false;
  auto* resting = SensorOn<MoverDisplacementSensor>(mover);
  resting->DisplacementValue = 2.0f;
  Frame();  // the first frame only reads
  Frame();
  EXPECT_FALSE(passing->AreConditionsMet());

  // The displacement jumps from 1 to 3, so no reading is ever 2. The sensor is met because 2 lies
  // between the previous reading and the present one; a frame later both are 3 and it is unmet
  // again.
  mover->StartInteraction();
  mover->translator.SetDisplacement(3.0f);
  Frame();
  EXPECT_TRUE(passing->AreConditionsMet());
  EXPECT_FALSE(resting->AreConditionsMet());  // moving
  Frame();
  EXPECT_FALSE(passing->AreConditionsMet());  // stayed on 3
}

TEST_F(MoverSensorsTest, TheFirstFrameOnlyTakesAReading) {
  Mover* mover = MakeMover("Gate");
  Frame();
  mover->translator.SetDisplacement(2.0f);
  auto* sensor = SensorOn<MoverDisplacementSensor>(mover);
  sensor->DisplacementValue = 2.0f;
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
  Frame();
  EXPECT_TRUE(sensor->AreConditionsMet());  // stays exactly on it
}

TEST_F(MoverSensorsTest, AnglesAreReadWithoutSignByOneAndWrappedByTheOther) {
  Mover* wheel = Rotating();
  Frame();
  wheel->rotator.SetRotationToAngle(-90.0f);
  auto* displacement = SensorOn<MoverDisplacementSensor>(wheel);
  displacement->conditionType = MoverDisplacementSensor::ConditionType::GreaterThan;
  displacement->DisplacementValue = 80.0f;
  auto* angle = SensorOn<OrrinetAngleDisplacementSensor>(wheel);
  angle->conditionType = OrrinetAngleDisplacementSensor::ConditionType::GreaterThan;
  angle->DisplacementValue = 260.0f;
  // The same -90 is read as 90 without its sign and as 270 when wrapped. Each threshold sits 10
  // below its own reading, and 90 would not pass the 260 of the angle sensor.
  Frames(2);
  EXPECT_TRUE(displacement->AreConditionsMet());  // 90
  EXPECT_FLOAT_EQ(angle->moverValue, 270.0f);
  EXPECT_TRUE(angle->AreConditionsMet());
}

TEST_F(MoverSensorsTest, TheAngleSensorComparesWrappedValues) {
  Mover* wheel = Rotating();
  Frame();
  wheel->rotator.SetRotationToAngle(350.0f);
  auto* equal = SensorOn<OrrinetAngleDisplacementSensor>(wheel);
  equal->DisplacementValue = 180.0f;
  equal->whenAtRest = false;
  auto* within = SensorOn<OrrinetAngleDisplacementSensor>(wheel);
  // Limits are wrapped like the readings, so 360 to 45 means 0 to 45. 350 lies outside that range,
  // and 370, read as 10, lies inside.
  within->conditionType = OrrinetAngleDisplacementSensor::ConditionType::WithinLimits;
  within->minLimit = 360.0f;  // wraps to 0
  within->maxLimit = 45.0f;
  Frames(2);
  EXPECT_FALSE(equal->AreConditionsMet());
  EXPECT_FALSE(within->AreConditionsMet());
  // 350 to 370 is read as 350 to 10, which spans 180.
  wheel->rotator.SetRotationToAngle(370.0f);
  Frame();
  EXPECT_FLOAT_EQ(equal->moverValue, 10.0f);
  EXPECT_TRUE(equal->AreConditionsMet());
  EXPECT_TRUE(within->AreConditionsMet());
}

TEST_F(MoverSensorsTest, WrapAngleAndFloatBetween) {
  // Results run from 0 up to but not including 360, also for negative input: -370 + 720 = 350.
  // FloatBetween, tried after this, takes its first two arguments in either order and includes
  // both ends.
  const std::vector<std::pair<float, float>> wraps = {{370, 10},  {360, 0}, {350, 350}, {0, 0},
                                                      {-90, 270}, {720, 0}, {-360, 0},  {-370, 350}};
  for (const auto& [in, out] : wraps) EXPECT_FLOAT_EQ(OrrinetAngleDisplacementSensor::WrapAngle(in), out) << in;
  EXPECT_TRUE(MoverDisplacementSensor::FloatBetween(3.0f, 1.0f, 1.0f));
  EXPECT_TRUE(MoverDisplacementSensor::FloatBetween(1.0f, 3.0f, 3.0f));
  EXPECT_FALSE(MoverDisplacementSensor::FloatBetween(1.0f, 3.0f, 3.01f));
}

TEST_F(MoverSensorsTest, MotionSensorsSeeStartsAndStopsForOneFrame_AndAnEasedMoverAsStill) {
  Mover* mover = MakeMover("Gate");
  auto* easer = mover->gameObject()->AddComponent<EaseDriver>();
  std::vector<MotionSensor*> sensors;
  for (MotionSensor::DetectOn on : {MotionSensor::DetectOn::AnyMotion, MotionSensor::DetectOn::StartMoving,
                                    MotionSensor::DetectOn::StopMoving, MotionSensor::DetectOn::NoMotion}) {
    sensors.push_back(SensorOn<MotionSensor>(mover));
    sensors.back()->detectOn = on;
  }
  auto* atRest = SensorOn<MoverAtRestSensor>(mover);
  auto met = [&] {
    std::vector<bool> out;
    for (MotionSensor* sensor : sensors) out.push_back(sensor->AreConditionsMet());
    return out;
  };
  Frame();
  EXPECT_EQ(met(), (std::vector<bool>{false, false, false, true}));

  easer->StartRoutine(easer->MoveToMax(0.2f));
  // The ride takes 0.2 s, or 12 frames, so 15 frames cover it and its end. Motion made by the
  // easer must not be taken for a start or a stop.
  for (int i = 0; i < 15; ++i) {
    Frame();
    EXPECT_EQ(met(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(atRest->AreConditionsMet());
  }

  mover->StartInteraction();
  EXPECT_FALSE(atRest->AreConditionsMet());  // answered on the spot
  Frame();
  EXPECT_EQ(met(), (std::vector<bool>{true, true, false, false}));
  Frame();
  EXPECT_EQ(met(), (std::vector<bool>{true, false, false, false}));
  // In the frame of the stop StopMoving and NoMotion are both met; a frame later only NoMotion
  // still is.
  mover->ForceRestAndLock();
  Frame();
  EXPECT_EQ(met(), (std::vector<bool>{false, false, true, true}));
  Frame();
  EXPECT_EQ(met(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(MoverSensorsTest, MomentumSensorCountsAFractionOfTheFullAngularSpeed) {
  Mover* fast = Rotating("Fast");
  Mover* slow = Rotating("Slow");
  auto* onFast = Make("FastSensor")->AddComponent<MoverMomentumSensor>();
  onFast->_mover = fast;
  onFast->_threshold = 0.5f;
  auto* onSlow = Make("SlowSensor")->AddComponent<MoverMomentumSensor>();
  onSlow->_mover = slow;
  onSlow->_threshold = 0.5f;
  Frame();
  fast->StartInteraction();
  slow->StartInteraction();
  // 5 and 3.5 degrees a frame at 60 frames a second: 300 and 210 degrees a second against 250.
  for (int i = 1; i <= 12; ++i) {
    fast->rotator.SetRotationToAngle(5.0f * static_cast<float>(i));
    slow->rotator.SetRotationToAngle(3.5f * static_cast<float>(i));
    Frame();
  }
  EXPECT_TRUE(onFast->AreConditionsMet());
  EXPECT_FALSE(onSlow->AreConditionsMet());
}

TEST_F(MoverSensorsTest, SensorsWithoutAMoverSaySoAndStayUnmet) {
  LogCapture capture;
  auto* motion = Make("Motion")->AddComponent<MotionSensor>();
  // NoMotion is chosen because a missing mover could pass for one that stands still; the sensor
  // must stay unmet all the same.
  motion->detectOn = MotionSensor::DetectOn::NoMotion;
  auto* momentum = Make("Momentum")->AddComponent<MoverMomentumSensor>();
  auto* limit = Make("Limit")->AddComponent<MoverSensor>();
  auto* displacement = Make("Displacement")->AddComponent<MoverDisplacementSensor>();
  auto* angle = Make("Angle")->AddComponent<OrrinetAngleDisplacementSensor>();
  auto* rest = Make("Rest")->AddComponent<MoverAtRestSensor>();
  Frames(3);
  // The text is matched in part, so the shorter one counts the three messages with the exclamation
  // mark and two more. MoverAtRestSensor is not among these: it reports when it is asked, which
  // brings the count to 6 at the end.
  EXPECT_EQ(capture.Count(LogLevel::Error, "No mover set on sensor!"), 3u);  // motion, momentum, limit
  EXPECT_EQ(capture.Count(LogLevel::Error, "No mover set on sensor"), 5u);
  for (GameLogic::Sensor* sensor : std::vector<GameLogic::Sensor*>{motion, momentum, limit, displacement, angle})
    EXPECT_FALSE(sensor->AreConditionsMet());
  EXPECT_FALSE(rest->AreConditionsMet());
  EXPECT_EQ(capture.Count(LogLevel::Error, "No mover set on sensor"), 6u);
}

// tests/fixtures/movers/MoverSensors: a trigger that opens when a gate is up and still and a wheel has
// turned past 180 degrees.
TEST_F(MoverSensorsTest, ATriggerInASceneFileWatchesMoverSensors) {
  RegisterContentTypes();
  const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/movers/MoverSensors.scene.json";
  auto data = ContentRoot::ReadJson(file);
  ASSERT_TRUE(data);
  LogCapture capture;
  ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
  Frames(2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  auto* trigger = FindObjectOfType<GameLogic::BaseTrigger>();
  auto* easer = FindObjectOfType<EaseDriver>();
  // The scene has two movers, so the wheel is reached through the angle sensor that watches it; a
  // search for the type Mover could return the gate.
  Mover* wheel = FindObjectOfType<OrrinetAngleDisplacementSensor>()->mover;
  ASSERT_TRUE(trigger && easer && wheel);
  EXPECT_FLOAT_EQ(easer->reverseDuration, 0.25f);

  easer->StartRoutine(easer->MoveToMax(0.5f));
  Frames(40);
  EXPECT_FALSE(trigger->IsTriggered());  // the wheel has not turned
  // -170 wraps to 190, which is past 180. The gate finished its 30 frames of travel within the 40
  // above, so the wheel was the only condition still open.
  wheel->rotator.SetRotationToAngle(-170.0f);
  Frames(3);
  EXPECT_TRUE(trigger->IsTriggered());
  easer->StartRoutine(easer->MoveToMin(0.0f));
  Frames(3);
  EXPECT_FALSE(trigger->IsTriggered());
}

}  // namespace

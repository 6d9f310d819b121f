/*
 * Checks how TriggerByValue compares the displacement of a dragger or the angle of a rotator with
 * its limit, for each of the comparison types. Each piece is a driver paired with its actuator,
 * and the sensor is pointed at one, both or neither. The comparison is made when AreConditionsMet
 * is called, whereas wrong assignments are reported once the first frame runs.
 */
#include "logic/sensors/TriggerByValue.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using GameLogic::TriggerByValue;
using Type = TriggerByValue::TypeOfTrigger;

class TriggerByValueTest : public EngineTest {
 protected:
  template <class Driver, class Actuator>
  Driver* Piece(const std::string& name) {
    // The batch holds back waking until the actuator is assigned; otherwise the driver could wake
    // without one.
    runtime().BeginWakeBatch();
    GameObject* object = Make(name);
    auto* actuator = object->AddComponent<Actuator>();
    auto* driver = object->AddComponent<Driver>();
    driver->actuator = actuator;
    runtime().EndWakeBatch();
    return driver;
  }
  TriggerByValue* Sensor(Type type, float limit) {
    auto* sensor = Make("Sensor")->AddComponent<TriggerByValue>();
    sensor->typeOfTrigger = type;
    sensor->LimitValue = limit;
    return sensor;
  }
};

TEST_F(TriggerByValueTest, ComparesTheDisplacementOrElseTheAngleExactly) {
  auto* slider = Piece<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>("Slider");
  auto* wheel = Piece<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("Wheel");
  struct Case {
    Type type;
    float value;
    // 2.0000002f and 1.9999999f are the floats next to 2 on either side. EqualTo rejects the first
    // and NotEqualTo accepts the second, so the comparison uses no tolerance.
    bool met;
  } cases[] = {{Type::LessThan, 1.9f, true},    {Type::LessThan, 2.0f, false},       {Type::MoreThan, 2.0f, false},
               {Type::MoreThan, 2.1f, true},    {Type::EqualTo, 2.0f, true},         {Type::EqualTo, 2.0000002f, false},
               {Type::NotEqualTo, 2.0f, false}, {Type::NotEqualTo, 1.9999999f, true}};
  for (const Case& c : cases) {
    TriggerByValue* onSlider = Sensor(c.type, 2.0f);
    onSlider->dragger = slider;
    slider->SetCurrentDisplacement(c.value);
    EXPECT_EQ(onSlider->AreConditionsMet(), c.met) << static_cast<int>(c.type) << " " << c.value;
    // The sensor also keeps the number it read, so the latest input can be seen from outside.
    EXPECT_EQ(onSlider->value, c.value);
    TriggerByValue* onWheel = Sensor(c.type, 2.0f);
    onWheel->rotator = wheel;
    wheel->SetCurrentAngle(c.value);
    EXPECT_EQ(onWheel->AreConditionsMet(), c.met) << static_cast<int>(c.type) << " " << c.value;
  }
}

TEST_F(TriggerByValueTest, BothPiecesLogWhenItStartsAndTheDraggerIsRead) {
  auto* slider = Piece<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>("Slider");
  auto* wheel = Piece<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("Wheel");
  TriggerByValue* sensor = Sensor(Type::EqualTo, 3.0f);
  sensor->dragger = slider;
  sensor->rotator = wheel;
  LogCapture log;
  // The message belongs to the start of the sensor, so the capture has to be in place before this
  // frame.
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "There's both a dragger AND a rotator assigned to the script, you should have just one."),
            1u)
      << log.Dump();
  // The dragger's 3 equals the limit and the wheel's 90 does not, so a met condition shows which
  // of the two was read.
  slider->SetCurrentDisplacement(3.0f);
  wheel->SetCurrentAngle(90.0f);
  EXPECT_TRUE(sensor->AreConditionsMet());
}

TEST_F(TriggerByValueTest, WithNeitherPieceItLogsAndIsNeverMet) {
  // NotEqualTo is the telling choice: a value left at 0 would differ from 1 and count as met, so
  // the sensor must refuse for lack of a piece.
  TriggerByValue* sensor = Sensor(Type::NotEqualTo, 1.0f);
  LogCapture log;
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Error, "neither a dragger nor a rotator"), 1u) << log.Dump();
  EXPECT_FALSE(sensor->AreConditionsMet());
}

}  // namespace

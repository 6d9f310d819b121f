/*
 * Exercises the sensors that answer AreConditionsMet: logical combinations, start, distance,
 * volume, crow and counting sensors. Some compute their answer when asked, while others keep the
 * answer of their last step, so a test has to run a frame after moving an object before it reads
 * those. FixedSensor supplies chosen answers as inputs, and tables of cases cover empty lists and
 * missing entries. The last test writes a sensor's settings to JSON and reads them into another
 * one.
 */
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/sensors/CrowSensor.h"
#include "logic/sensors/CumulativeSensor.h"
#include "logic/sensors/LogicSensors.h"
#include "logic/sensors/ProximitySensor.h"
#include "logic/sensors/StartSensor.h"
#include "logic/sensors/VolumeSensors.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;

// Gives a preset answer and counts how often it is asked, so a test can tell whether a combining
// sensor skipped it.
class FixedSensor : public Sensor {
 public:
  bool met = false;
  int asked = 0;
  bool AreConditionsMet() override {
    ++asked;
    return met;
  }
};

class SensorTest : public EngineTest {
 protected:
  FixedSensor* Fixed(bool met) {
    auto* sensor = Make("Fixed")->AddComponent<FixedSensor>();
    sensor->met = met;
    return sensor;
  }
  Transform* At(const std::string& name, const Vector3& position) {
    Transform* t = Make(name)->transform();
    t->SetPosition(position);
    return t;
  }
};

struct LogicCase {
  const char* name;
  std::vector<int> inputs;  // 1 met, 0 not met, -1 a missing entry
  bool andMet;
  bool orMet;
};

TEST_F(SensorTest, AndAndOrAskEverySensorAndTreatMissingEntriesAsUnmet) {
  // An empty list is met for And and unmet for Or. A missing entry counts as unmet: {1, -1} fails
  // And but still satisfies Or, and {-1} fails both.
  const LogicCase cases[] = {
      {"empty", {}, true, false},
      {"all met", {1, 1}, true, true},
      {"one unmet", {1, 0, 1}, false, true},
      {"none met", {0, 0}, false, false},
      {"missing among met", {1, -1}, false, true},
      {"only missing", {-1}, false, false},
  };
  for (const LogicCase& c : cases) {
    auto* andSensor = Make("And")->AddComponent<AndSensor>();
    auto* orSensor = Make("Or")->AddComponent<OrSensor>();
    std::vector<FixedSensor*> asked;
    for (int input : c.inputs) {
      // A null is still added to both lists, so they keep the missing entry instead of being
      // shorter.
      FixedSensor* sensor = input < 0 ? nullptr : Fixed(input == 1);
      if (sensor != nullptr) asked.push_back(sensor);
      andSensor->sensors.emplace_back(sensor);
      orSensor->sensors.emplace_back(sensor);
    }
    EXPECT_EQ(andSensor->AreConditionsMet(), c.andMet) << c.name;
    EXPECT_EQ(orSensor->AreConditionsMet(), c.orMet) << c.name;
    // Once by And and once by Or makes 2. With early exits {1, 0, 1} would give 2, 1 and 0,
    // because And would stop at the second sensor and Or at the first.
    for (FixedSensor* sensor : asked) EXPECT_EQ(sensor->asked, 2) << c.name;
  }
}

TEST_F(SensorTest, NotInvertsItsSensorAndIsMetWithoutOne) {
  auto* notSensor = Make("Not")->AddComponent<NotSensor>();
  // No sensor counts as an unmet one, and its inversion is met.
  EXPECT_TRUE(notSensor->AreConditionsMet());
  notSensor->sensor = Fixed(true);
  EXPECT_FALSE(notSensor->AreConditionsMet());
  notSensor->sensor = Fixed(false);
  EXPECT_TRUE(notSensor->AreConditionsMet());
}

TEST_F(SensorTest, TheStartSensorIsMetForItsFirstStepOnly) {
  auto* start = Make("Start")->AddComponent<StartSensor>();
  EXPECT_TRUE(start->AreConditionsMet());
  // The condition still holds after the first frame and drops with the second, so whatever polls
  // it during the first step sees it met.
  Frame();
  EXPECT_TRUE(start->AreConditionsMet());
  Frame();
  EXPECT_FALSE(start->AreConditionsMet());
  Frames(3);
  EXPECT_FALSE(start->AreConditionsMet());
}

TEST_F(SensorTest, ProximityNeedsStrictlyLessThanTheToleranceForLongerThanItsTime) {
  auto* proximity = Make("Proximity")->AddComponent<ProximitySensor>();
  proximity->A = At("A", Vector3::zero);
  proximity->B = At("B", Vector3(0.1f, 0.0f, 0.0f));
  Frames(30);
  // 30 frames are 0.5 s, more than enough time, so only the distance can be what keeps it unmet.
  EXPECT_FALSE(proximity->AreConditionsMet());  // exactly the tolerance apart

  proximity->B->SetPosition(Vector3(0.05f, 0.0f, 0.0f));
  Frames(12);  // 0.2 s: not longer than the time yet
  EXPECT_FALSE(proximity->AreConditionsMet());
  // The 13th frame takes the time past 0.2 s, and the comparison is strict there as well.
  Frame();
  EXPECT_TRUE(proximity->AreConditionsMet());

  proximity->B->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
  // A single frame out of range is enough to discard the time gathered so far.
  Frame();
  EXPECT_FALSE(proximity->AreConditionsMet());
  proximity->B->SetPosition(Vector3(0.05f, 0.0f, 0.0f));
  Frames(12);
  EXPECT_FALSE(proximity->AreConditionsMet());  // counting again from zero
}

TEST_F(SensorTest, ProximityWithoutBothTransformsSaysSoOnceAndStaysUnmet) {
  auto* proximity = Make("Proximity")->AddComponent<ProximitySensor>();
  proximity->A = At("A", Vector3::zero);
  LogCapture capture;
  Frames(20);
  // One message in 20 frames: the problem is not reported again at each step.
  EXPECT_EQ(capture.Count(LogLevel::Error, "needs both A and B"), 1u);
  EXPECT_FALSE(proximity->AreConditionsMet());
}

struct VolumeCase {
  const char* name;
  std::vector<int> targets;  // 1 inside, 0 outside, -1 a missing entry
  bool all;
  bool inBounds;
};

// The detector sits at x = 10. A target at 10.9 is inside and one at 11.1 outside, so the edge of
// the box lies between 0.9 and 1.1 from its centre.
TEST_F(SensorTest, AVolumeDetectorTestsTargetPositionsAgainstItsBox) {
  const VolumeCase cases[] = {
      {"no targets", {}, false, false},
      {"one inside", {0, 1}, false, true},
      {"none inside", {0, 0}, false, false},
      {"all inside", {1, 1}, true, true},
      {"one outside", {1, 0}, true, false},
      {"missing skipped", {-1, 1}, true, true},
      {"only missing", {-1, -1}, true, false},
  };
  for (const VolumeCase& c : cases) {
    auto* detector = Make("Detector")->AddComponent<VolumeDetector>();
    detector->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    // With the flag off one target inside is enough, as in {0, 1}. With it on {1, 0} fails, while
    // {-1, 1} passes because missing entries are skipped; if nothing but missing entries is left,
    // the answer is false.
    detector->allObjectsMustBeInBounds = c.all;
    for (int target : c.targets) {
      Transform* t = target < 0 ? nullptr : At("T", Vector3(target == 1 ? 10.9f : 11.1f, 0.0f, 0.0f));
      detector->targetObjects.emplace_back(t);
    }
    EXPECT_EQ(detector->IsObjectInBounds(), c.inBounds) << c.name;
  }
}

TEST_F(SensorTest, AMultiVolumeSensorLendsItsTargetsToTheDetectorsBelowIt) {
  GameObject* root = Make("Volumes");
  auto* multi = root->AddComponent<MultiVolumeSensor>();
  // This detector stays at the origin and the other moves to x = 20, so a target can be inside one
  // without being inside the other.
  auto* near = Make("Near", root)->AddComponent<VolumeDetector>();
  auto* far = Make("Far", root)->AddComponent<VolumeDetector>();
  far->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
  Transform* walker = At("Walker", Vector3(50.0f, 0.0f, 0.0f));
  multi->targetObjects.emplace_back(walker);
  // The detectors below the object are gathered by the time the first frame has run.
  Frame();
  ASSERT_EQ(multi->detectors().size(), 2u);
  EXPECT_FALSE(multi->AreConditionsMet());

  walker->SetPosition(Vector3(20.5f, 0.0f, 0.0f));
  EXPECT_FALSE(multi->AreConditionsMet());  // the answer of its last step
  Frame();
  // One detector holding the walker is enough, though the other does not.
  EXPECT_TRUE(multi->AreConditionsMet());
  EXPECT_TRUE(far->IsObjectInBounds());
  EXPECT_FALSE(near->IsObjectInBounds());

  // The list is the sensor's own: a target added later is seen by the detectors too.
  Transform* second = At("Second", Vector3::zero);
  multi->targetObjects.emplace_back(second);
  // No frame has run since the target was added: a detector asked directly tests the current
  // positions, unlike the sensor above it.
  EXPECT_TRUE(near->IsObjectInBounds());
}

TEST_F(SensorTest, AMultiVolumeSensorWithoutDetectorsSaysSo) {
  auto* multi = Make("Volumes")->AddComponent<MultiVolumeSensor>();
  LogCapture capture;
  Frames(2);
  // The message is only logged; the sensor goes on and stays unmet.
  EXPECT_TRUE(capture.Contains("has no VolumeDetector"));
  EXPECT_FALSE(multi->AreConditionsMet());
}

TEST_F(SensorTest, TheCrowSensorIsMetWithinHalfAUnitInclusive) {
  GameObject* perch = Make("Perch");
  // The position has to be set before the sensor is added, because the sensor remembers where it
  // woke, x = 2, and not where the object moves later.
  perch->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
  auto* sensor = perch->AddComponent<CrowSensor>();
  perch->transform()->SetPosition(Vector3(9.0f, 0.0f, 0.0f));  // the target is where it woke
  sensor->crow = At("Crow", Vector3(2.5f, 0.0f, 0.0f));
  Frame();
  // The crow at 2.5 is exactly 0.5 from the remembered point and counts; at 2.51 it no longer
  // does.
  EXPECT_TRUE(sensor->AreConditionsMet());
  sensor->crow->SetPosition(Vector3(2.51f, 0.0f, 0.0f));
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
  // A lost crow makes the sensor unmet again.
  sensor->crow = nullptr;
  Frame();
  EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST_F(SensorTest, TheCountingSensorIsMetFromTheLimitOnAndCountsThroughStoredCalls) {
  // The registry must know the content types before the method can be looked up by name below.
  RegisterContentTypes();
  auto* counter = Make("Counter")->AddComponent<CumulativeSensor>();
  const TypeRegistry& types = TypeRegistry::Get();
  // The method is found by name with no parameters and then invoked on the counter, the way a
  // stored call reaches it.
  const MethodInfo* increment = types.FindMethod(*types.TypeOf(*counter), "IncrementTrigger", {});
  ASSERT_NE(increment, nullptr);
  EXPECT_FALSE(counter->AreConditionsMet());
  increment->invoke(*counter, {});
  EXPECT_FALSE(counter->AreConditionsMet());
  increment->invoke(*counter, {});
  // The default limit is reached with the second call, and a third one leaves the sensor met.
  EXPECT_TRUE(counter->AreConditionsMet());
  increment->invoke(*counter, {});
  EXPECT_TRUE(counter->AreConditionsMet());
}

TEST_F(SensorTest, JsonOfASensorRoundTripsItsSettingsAndKeepsItsReferences) {
  RegisterContentTypes();
  auto* proximity = Make("Proximity")->AddComponent<ProximitySensor>();
  proximity->A = At("A", Vector3::zero);
  proximity->tolerance = 0.25f;
  proximity->distanceCalculation = ProximitySensor::DistanceCalculation::CameraSpace;
  const std::string json = proximity->ToJson();
  // 0.25 has an exact binary form, so both the text and the later equality check hold without a
  // tolerance.
  EXPECT_NE(json.find("\"tolerance\":0.25"), std::string::npos) << json;

  auto* copy = Make("Copy")->AddComponent<ProximitySensor>();
  Transform* own = At("Own", Vector3::one);
  // The copy gets a reference of its own first, to show that reading the JSON does not overwrite
  // or clear it.
  copy->A = own;
  EXPECT_TRUE(copy->FromJson(json));
  EXPECT_EQ(copy->tolerance, 0.25f);
  EXPECT_EQ(copy->distanceCalculation, ProximitySensor::DistanceCalculation::CameraSpace);
  EXPECT_EQ(copy->A.get(), own);

  LogCapture capture;
  // Valid JSON that is not an object is refused: the call returns false, logs, and leaves the
  // settings read before as they were.
  EXPECT_FALSE(copy->FromJson("[1, 2]"));
  EXPECT_TRUE(capture.Contains("Not a JSON object"));
  EXPECT_EQ(copy->tolerance, 0.25f);
}

}  // namespace

/*
 * Two sensors that compare a mover's value with a condition. Each Update passes its own way of
 * reading the mover to the shared TakeReading, which stores the verdict in the sensor's
 * DisplacementReadings. AreConditionsMet then answers through Met, which takes that stored verdict
 * and checks rest at the moment of asking. A sensor therefore stays unmet until its second
 * reading.
 */
#include "movers/sensors/MoverDisplacementSensors.h"

#include <cmath>

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

namespace {

// The flag belongs to the calling sensor, so each sensor logs a missing mover once rather than
// every frame.
Mover* Resolve(const Ref<Mover>& mover, bool& reported, const Component* sensor) {
  Mover* target = mover.get();
  if (target == nullptr && !reported) {
    reported = true;
    D::Error("Movers", "No mover set on sensor; it stays unmet", sensor);
  }
  return target;
}

// A frame of either sensor: with no mover it is unmet; the first frame after starting only takes a reading;
// later ones are judged against the reading before, Equal when the value lies between the two. Any other
// condition goes to `other`, which may judge it.
template <class Condition, class Read, class Other>
void TakeReading(const Ref<Mover>& mover, const Component* sensor, DisplacementReadings& readings, Condition condition,
                 float target, Read read, Other other) {
  const Mover* reading = Resolve(mover, readings.reportedMissing, sensor);
  if (reading == nullptr) {
    // Clears the verdict, so an earlier success does not outlive the mover. The last reading is
    // left as it was.
    readings.moverAtValue = false;
    return;
  }
  const float value = read(*reading);
  if (readings.firstFrame) {
    readings.firstFrame = false;
    readings.lastFrameDisplacement = value;
    return;
  }
  switch (condition) {
    case Condition::Equal:
      // Readings of 0.4 then 0.7 meet a target of 0.5. If the mover then rests at 0.7, the next
      // frame compares 0.7 with 0.7 and the condition lapses.
      readings.moverAtValue = MoverDisplacementSensor::FloatBetween(readings.lastFrameDisplacement, value, target);
      break;
    case Condition::GreaterThan:
      readings.moverAtValue = value > target;
      break;
    case Condition::SmallerThan:
      readings.moverAtValue = value < target;
      break;
    default:
      // The two sensors have separate condition enums, so a case that only one of them has is
      // judged by its own callback.
      other(value, readings.moverAtValue);
      break;
  }
  // Stored after the switch, since Equal still needs the previous frame's value.
  readings.lastFrameDisplacement = value;
}

bool Met(const Ref<Mover>& mover, const DisplacementReadings& readings, bool whenAtRest) {
  const Mover* target = mover.get();
  if (target == nullptr) return false;
  // With whenAtRest set, a value passed in mid-motion does not count until the mover stops with
  // the verdict still true.
  return readings.moverAtValue && (!whenAtRest || !target->IsMoving());
}

}  // namespace

bool MoverDisplacementSensor::FloatBetween(float min, float max, float value) {
  return min <= max ? (value >= min && value <= max) : (value >= max && value <= min);
}

void MoverDisplacementSensor::Update() {
  TakeReading(
      mover, this, _readings, conditionType, DisplacementValue,
      [](const Mover& target) {
        return target.limits.motionType == MoverLimits::MotionType::Translate
                   ? target.motionInfo.CurrentDisplacement
                   : std::fabs(target.motionInfo.CurrentAngle);
      },
      [](float, bool&) {});
}

bool MoverDisplacementSensor::AreConditionsMet() { return Met(mover, _readings, whenAtRest); }

float OrrinetAngleDisplacementSensor::WrapAngle(float value) {
  // 370 becomes 370 - 720 = -350, then 10; -30 becomes 330; 360 becomes 0.
  float wrapped = value - std::ceil(value / 360.0f) * 360.0f;
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped;
}

bool OrrinetAngleDisplacementSensor::AngleBetween(float maxDelta, float value) const {
  return Mathf::DeltaAngle(value, DisplacementValue) <= maxDelta;
}

void OrrinetAngleDisplacementSensor::Update() {
  TakeReading(
      mover, this, _readings, conditionType, DisplacementValue,
      [this](const Mover& target) {
        // Kept in a field as well as returned, so moverValue shows the latest reading, including
        // the first one, which is not judged.
        moverValue = target.limits.motionType == MoverLimits::MotionType::Rotate
                         ? WrapAngle(target.motionInfo.CurrentAngle)
                         : target.motionInfo.CurrentDisplacement;
        return moverValue;
      },
      [this](float value, bool& atValue) {
        // With the default limits of 0 and 45, an angle of 400 wraps to 40 and is met.
        if (conditionType == ConditionType::WithinLimits)
          atValue = FloatBetween(WrapAngle(minLimit), WrapAngle(maxLimit), value);
      });
}

bool OrrinetAngleDisplacementSensor::AreConditionsMet() { return Met(mover, _readings, whenAtRest); }

/*
 * Turns the input's change since the previous computation into a geared step and adds it to a
 * running total. Start takes the input's current reading as both the total and the last reading,
 * so the input's starting value does not count as movement. Computing the value also advances this
 * state, so a second call with an unmoved input adds nothing.
 */
#include "movers/gears/RatchetGearDriver.h"

#include <algorithm>

#include "movers/mover/Mover.h"

void RatchetGearDriver::Start() {
  GearDriver::Start();
  const Mover* input = moverInput.get();
  if (input == nullptr) return;
  const float value = input->limits.Cantranslate() ? input->motionInfo.CurrentDisplacement
                                                   : input->motionInfo.CurrentAngle;
  _currentInputDisplacementAngle = value;
  _previousInputDisplacementAngle = value;
}

float RatchetGearDriver::CalculateOutputDisplacementAngle() {
  const Mover* input = moverInput.get();
  const Mover* output = GetOutput();
  if (input == nullptr || output == nullptr) return _currentInputDisplacementAngle;
  const float value = InputTranslates(gearType) ? input->motionInfo.CurrentDisplacement : input->motionInfo.CurrentAngle;
  const float difference = value - _previousInputDisplacementAngle;
  const float m = gearedMultiplier;
  float step = difference * m;
  if (gearType == GearType::TranslateToRotate) step = difference * m * 360.0f;
  if (gearType == GearType::RotateToTranslate) step = difference / 360.0f * m;
  // Recorded even when the step is dropped. With a plain 1:1 gear, an input going 10, 4, 7 adds 3
  // on its way back up, without first having to pass 10 again.
  _previousInputDisplacementAngle = value;
  // The sign of the geared step decides, so with a negative multiplier it is the input's decrease
  // that advances the total.
  if (_currentInputDisplacementAngle + step >= _currentInputDisplacementAngle) _currentInputDisplacementAngle += step;

  if (OutputTranslates(gearType)) return CalculateLimitedDisplacement(_currentInputDisplacementAngle, output->limits);
  // Rotate outputs keep to the angle limits whether or not the output limits its rotation.
  const float low = std::min(output->limits.minAngle, output->limits.maxAngle);
  const float high = std::max(output->limits.minAngle, output->limits.maxAngle);
  // The limits apply to the returned angle; the total itself keeps growing past them.
  return std::clamp(_currentInputDisplacementAngle, low, high);
}

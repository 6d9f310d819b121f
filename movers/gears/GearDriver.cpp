/*
 * Couples two movers: each frame the input's displacement or angle is converted by the gear type
 * and multiplier and written to the output's translator or rotator. Start has to run first, since
 * it fixes which mover is the output and begins the interaction that holds it. The conversion is
 * virtual, so a subclass can change how the value is found while Update still does the writing.
 */
#include "movers/gears/GearDriver.h"

#include <cmath>

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

Mover* GearDriver::GetOutput() const {
  if (Mover* output = moverOutput.get()) return output;
  return GetComponent<Mover>();
}

bool GearDriver::HasEnds() {
  if (moverInput.get() != nullptr && GetOutput() != nullptr) return true;
  if (!_reportedMissing) {
    _reportedMissing = true;
    D::Error("Movers", moverInput.get() == nullptr ? "Gear has no input mover" : "Gear has no output mover", this);
  }
  return false;
}

void GearDriver::Start() {
  Mover* output = GetOutput();
  if (output == nullptr) {
    // Called for its one-time log; there is nothing to hold without an output.
    HasEnds();
    return;
  }
  // Storing the mover found here lets later GetOutput calls skip the component lookup.
  moverOutput = output;
  output->StartInteraction();
  output->moverAudio.mute = true;
}

void GearDriver::Update() {
  if (!isActive || !HasEnds()) return;
  Mover* output = GetOutput();
  const float value = CalculateOutputDisplacementAngle();
  if (OutputTranslates(gearType))
    output->translator.SetDisplacement(value);
  else
    output->rotator.SetRotationToAngle(value);
}

float GearDriver::CalculateOutputDisplacementAngle() {
  const Mover* input = moverInput.get();
  const Mover* output = GetOutput();
  if (input == nullptr || output == nullptr) return 0.0f;
  const float m = gearedMultiplier;
  const float displacement = input->motionInfo.CurrentDisplacement;
  const float angle = input->motionInfo.CurrentAngle;
  switch (gearType) {
    case GearType::TranslateToTranslate:
      // The fold reflects a value below the minimum back above it. With limits -1..1 and a geared
      // displacement of 0.5 this passes -1.5, which comes out as -0.5.
      if (corlanHack) return CalculateLimitedDisplacement(output->limits.minDisplacement - displacement * m, output->limits);
      return CalculateLimitedDisplacement(displacement * m, output->limits);
    case GearType::TranslateToRotate:
      return displacement * m * 360.0f;  // one unit of travel is one full turn
    case GearType::RotateToTranslate:
      return CalculateLimitedDisplacement(angle / 360.0f * m, output->limits);
    case GearType::RotateToRotate:
      return angle * m;
  }
  return 0.0f;
}

float GearDriver::CalculateLimitedDisplacement(float value, const MoverLimits& outputLimits) {
  const float min = outputLimits.minDisplacement;
  const float range = outputLimits.maxDisplacement - min;
  // A zero range would make the period zero and the division below meaningless.
  if (range == 0.0f) return min;
  const float period = 2.0f * range;
  const float t = value - min;
  // Into 0..period for negative values too.
  const float wrapped = t - std::floor(t / period) * period;
  // A triangle wave: with limits 0..2 the period is 4, so 3 gives 2 - |3 - 2| = 1, and -0.5 wraps
  // to 3.5 and gives 0.5.
  return min + (range - std::fabs(wrapped - range));
}

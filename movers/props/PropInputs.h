#pragma once

#include <string_view>

#include "core/Prelude.h"
#include "core/logging/D.h"
#include "movers/mover/Mover.h"

// Where a mover stands in its travel, 0 at its minimum and 1 at its maximum. A mover without travel has
// nowhere to stand but its minimum, which gives `noRange` (0 unless the prop says otherwise).
inline float NormalisedDisplacement(const Mover& mover, float noRange = 0.0f) {
  const float range = mover.limits.GetDisplacementRange();
  if (!(range > 0.0f)) return noRange;
  return (mover.motionInfo.CurrentDisplacement - mover.limits.minDisplacement) / range;
}

// A prop without one of its inputs or outputs stays idle; this says so once rather than every frame.
class MissingInput {
 public:
  // True when the input is there; otherwise logs its name once, with the prop.
  bool Check(bool present, std::string_view what, const Component* prop) {
    if (present) return true;
    if (!_reported) D::Error("Props", prop->GetName(), "has no", std::string(what), "and stays idle", prop);
    _reported = true;
    return false;
  }

 private:
  bool _reported = false;
};

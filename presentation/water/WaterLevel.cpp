/*
 * Answers whether the linked section has drained; with no section it says no.
 */
#include "presentation/water/WaterLevel.h"

#include "presentation/water/WaterSection.h"

bool WaterLevel::IsWaterEmpty() const {
  const WaterSection* section = waterSection.get();
  return section != nullptr && section->IsEmpty();
}

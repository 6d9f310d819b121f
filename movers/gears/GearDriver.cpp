#include "movers/gears/GearDriver.h"

#include "movers/mover/Mover.h"

Mover* GearDriver::GetOutput() const {
  if (Mover* output = moverOutput.get()) return output;
  return GetComponent<Mover>();
}

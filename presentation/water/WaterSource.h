#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/physics/Physics.h"

// Pours straight down along its own down direction while it flows: the first water blocker below it gets wet.
class WaterSource : public Component {
 public:
  bool ActivateWaterFlow = false;
  int mask = Physics::AllLayers;  // layers of the blockers

  void StartWaterfall() { ActivateWaterFlow = true; }
  void StopWaterfall() { ActivateWaterFlow = false; }
  // Dries the blocker it wetted last and forgets it.
  void StopWater();

  // The object its water reached last (none while it reaches no blocker).
  GameObject* currentBlocker() const { return _currentBlocker.get(); }
  const RaycastHit& lastHit() const { return _hit; }

  void Update() override;

 private:
  Ref<GameObject> _currentBlocker;
  RaycastHit _hit;
};

BOOST_DESCRIBE_STRUCT(WaterSource, (), (ActivateWaterFlow, mask))

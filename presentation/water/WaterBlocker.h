#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "logic/sensors/Sensor.h"
#include "presentation/water/WaterSource.h"

// A piece that water can reach. Wet, it switches on the sources it carries, so water cascades from piece to
// piece; its condition for triggers is that its sources run.
class WaterBlocker : public GameLogic::Sensor {
 public:
  bool TheresWaterHere = false;
  std::vector<Ref<WaterSource>> Sources;
  bool SourcesActivated = false;

  bool AreConditionsMet() override { return SourcesActivated; }

  void Start() override;
  void Update() override;
};

BOOST_DESCRIBE_STRUCT(WaterBlocker, (GameLogic::Sensor), (TheresWaterHere, Sources, SourcesActivated))

#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "logic/sensors/Sensor.h"
#include "movers/easing/EaseDriver.h"
#include "movers/mover/Mover.h"
#include "movers/props/PropInputs.h"

// A lock opened key by key: each key's bar rises with the share of its sensors that are met, and every key in
// place, counted from the first, lets the lock mover ease one unit further open.
class OrganLock : public Component {
 public:
  enum class KeyDirection { TowardsMin = 0, TowardsMax = 1 };  // kept for stored scenes; nothing reads it

  struct OrganKey {
    std::vector<Ref<GameLogic::Sensor>> organSensors;
    Ref<Mover> keyMover;
    Ref<EaseDriver> keyDriver;
    int numConditionsTrue = 0;
  };

  static constexpr float KEY_IN_PLACE = 0.05f;  // how near its maximum a key counts as in place

  float lockMoveTime = 1.0f;  // seconds
  Ref<Mover> lockMover;       // the mover on this object when not authored
  Ref<EaseDriver> lockDriver;
  float barRaiseTime = 1.0f;  // seconds for a bar's whole travel
  std::vector<OrganKey> organKeys;

  void Awake() override;
  void Update() override;

  // The lock's limits follow the keys in place; it eases open only when that count has just grown.
  void UpdateMover();
  // Each bar eases to the share of its key's sensors that are met (all of them once the lock has passed it).
  void UpdateBarPositions();

 private:
  MissingInput _missingDriver;
  MissingInput _missingSensors;
};

BOOST_DESCRIBE_ENUM(OrganLock::KeyDirection, TowardsMin, TowardsMax)
BOOST_DESCRIBE_STRUCT(OrganLock::OrganKey, (), (organSensors, keyMover, keyDriver, numConditionsTrue))
BOOST_DESCRIBE_STRUCT(OrganLock, (), (lockMoveTime, lockMover, lockDriver, barRaiseTime, organKeys))

#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/save/Save.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

class LeafGrowthBehaviour;

// The state record of a legacy dragger on the same object.
class DEPRECATED_SaveDragger : public Save {
 public:
  float _savedDisplacement = 0.0f;

  void Awake() override { _draggerDriver = gameObject()->GetComponent<DEPRECATED_DraggerDriver>(); }
  void OnSave() override;
  void OnLoad() override;

 private:
  Ref<DEPRECATED_DraggerDriver> _draggerDriver;
};

// The state record of a legacy rotator on the same object.
class DEPRECATED_SaveRotator : public Save {
 public:
  float _savedAngle = 0.0f;

  void Awake() override { _rotatorDriver = gameObject()->GetComponent<DEPRECATED_RotatorDriver>(); }
  void OnSave() override;
  void OnLoad() override;

 private:
  Ref<DEPRECATED_RotatorDriver> _rotatorDriver;
};

// A growth amount from how far legacy draggers are from their maximum: one level per dragger at its minimum.
class DEPRECATED_TreeLevelDraggers : public Component {
 public:
  std::vector<Ref<DEPRECATED_DraggerDriver>> draggers;
  float currentGrowth = 0.0f;
  std::vector<Ref<LeafGrowthBehaviour>> leaves;  // found in its children when it starts

  void Start() override;
  void Update() override;
};

// A growth amount of one level per anglePerLevel degrees of a legacy rotator's turn.
class DEPRECATED_TreeLevelRotator : public Component {
 public:
  Ref<DEPRECATED_RotatorDriver> rotator;
  float currentGrowth = 0.0f;
  float anglePerLevel = 90.0f;
  std::vector<Ref<LeafGrowthBehaviour>> leaves;  // found in its children when it starts

  void Start() override;
  void Update() override;
};

// Two sets of leaves that trade places as a legacy rotator turns: side A full at 0 and 360 degrees, side B at
// 180.
class DEPRECATED_LetsHackARotator : public Component {
 public:
  std::vector<Ref<LeafGrowthBehaviour>> SideA;
  std::vector<Ref<LeafGrowthBehaviour>> SideB;
  Ref<DEPRECATED_RotatorDriver> driver;

  void Update() override;

 private:
  bool _reportedMissingDriver = false;
};

BOOST_DESCRIBE_STRUCT(DEPRECATED_SaveDragger, (Save), (_savedDisplacement))
BOOST_DESCRIBE_STRUCT(DEPRECATED_SaveRotator, (Save), (_savedAngle))
BOOST_DESCRIBE_STRUCT(DEPRECATED_TreeLevelDraggers, (), (draggers, currentGrowth))
BOOST_DESCRIBE_STRUCT(DEPRECATED_TreeLevelRotator, (), (rotator, currentGrowth, anglePerLevel))
BOOST_DESCRIBE_STRUCT(DEPRECATED_LetsHackARotator, (), (SideA, SideB, driver))

#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"
#include "movers/mover/Mover.h"
#include "movers/props/PropInputs.h"

class LeafGrowthBehaviour;
class NavLevelActivator;

// Grows the leaves (and, for turning movers, the growth-level faces) under it by how far its movers have
// turned or slid.
class TreeLevelMovers : public Component {
 public:
  std::vector<Ref<Mover>> movers;
  float currentGrowth = 0.0f;
  float anglePerLevel = 90.0f;
  bool bounce = false;  // the growth rises and falls as the movers keep turning
  int numberOfLevels = 1;
  std::vector<Ref<LeafGrowthBehaviour>> leaves;       // found in its children when it starts
  std::vector<Ref<NavLevelActivator>> navActiavtors;  // likewise
  MoverLimits::MotionType motionType = MoverLimits::MotionType::Translate;

  void Start() override;
  void Update() override;
  // The growth the movers give now.
  float ComputeGrowth() const;

 private:
  MissingInput _missing;
};

// Two sets of leaves that trade places as one mover turns: side A full at 0 and 360 degrees, side B at 180.
class TreeFromRotate : public Component {
 public:
  std::vector<Ref<LeafGrowthBehaviour>> SideA;
  std::vector<Ref<LeafGrowthBehaviour>> SideB;
  Ref<Mover> mover;

  void Update() override;

 private:
  MissingInput _missing;
};

// Kept for stored scenes: it does nothing.
class GardenExpandingTree : public Component {};

BOOST_DESCRIBE_STRUCT(TreeLevelMovers, (), (movers, currentGrowth, anglePerLevel, bounce, numberOfLevels, motionType))
BOOST_DESCRIBE_STRUCT(TreeFromRotate, (), (SideA, SideB, mover))
BOOST_DESCRIBE_STRUCT(GardenExpandingTree, (), ())

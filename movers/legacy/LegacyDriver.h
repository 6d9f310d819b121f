#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/legacy/FrameTransform.h"

// Moves a legacy piece's transform towards what its driver asks, at once or through a spring.
class Actuator : public Component {};

// Holds a legacy piece's value (a displacement or an angle), its limits and snapping, and the piece's rest
// pose: value 0 is the pose the actuator's transform had when the driver woke.
class DEPRECATED_Driver : public Component {
 public:
  Ref<Actuator> actuator;
  bool isPreviewing = false;  // set by editor previews; cleared when the driver wakes

  FrameTransform originFrameInParentSpace;

  void Awake() override { UpdateOriginFrame(); }
  void FixedUpdate() override { _parentFrameIsDirty = true; }
  virtual void UpdateOriginFrame() = 0;

  // The world pose of the actuator's parent, read at most once per fixed step.
  const FrameTransform& ParentFrame();
  // The rest pose in the world.
  FrameTransform RestFrameWS() { return ParentFrame() * originFrameInParentSpace; }

 protected:
  bool _parentFrameIsDirty = true;
  FrameTransform _parentFrame;
};

// How an author gives a gear ratio; only the stored multiplier is read in play.
namespace InteractableUtil {
enum class GearMultiplierType { FloatMultiplier = 0, FractionMultiplier = 1 };
BOOST_DESCRIBE_ENUM(GearMultiplierType, FloatMultiplier, FractionMultiplier)
}  // namespace InteractableUtil

BOOST_DESCRIBE_STRUCT(Actuator, (), ())
BOOST_DESCRIBE_STRUCT(DEPRECATED_Driver, (), (actuator, isPreviewing))

/*
 * Defines the script nodes that move, turn or scale a transform through the tween service. The
 * base class runs the routine and holds the parameters common to all three, while each derived
 * class adds a type setting, the values it needs and a ChooseRoutine that joins them to a service
 * call.
 */
#pragma once

#include <boost/describe.hpp>
#include <optional>

#include "logic/nodes/TaskNode.h"
#include "logic/tweens/TweenParameters.h"

// TweenService lives outside GameLogic. Declared inside the namespace, this name would mean a
// different class.
class TweenService;

namespace GameLogic {

// Runs one of the tween service's routines with its parameters and finishes when the routine ends; in
// fast-forward the target is at its end value before the step returns.
class BaseMoverTween : public TaskNode {
 public:
  TweenParameters tweenParameters;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string icon() const override { return "\uF29D"; }

 protected:
  // None for a type setting outside the list.
  virtual std::optional<Routine> ChooseRoutine(TweenService& service) = 0;
  std::string LabelWithTarget(const char* kind) const;
};

class MoveTween : public BaseMoverTween {
 public:
  // A new kind needs a case in ChooseRoutine, or the node ends in Error, and a name in the enum
  // description below.
  enum class MoveType { MoveToPosition = 0, MoveFromToPosition = 1, MoveToTransform = 2, MoveInDirection = 3 };

  MoveType moveType = MoveType::MoveToPosition;
  // Read by MoveToPosition and MoveFromToPosition; the other two kinds work in the parent's space
  // whatever this says.
  bool localSpace = false;
  Vector3 fromPosition;
  Vector3 toPosition;
  Ref<Transform> toTransform;
  // A world direction whose length does not matter, because it is normalised before distance is
  // applied.
  Vector3 direction;
  float distance = 0.0f;

  std::string info() const override { return LabelWithTarget("MoveTween"); }

 protected:
  std::optional<Routine> ChooseRoutine(TweenService& service) override;
};

class RotateTween : public BaseMoverTween {
 public:
  enum class RotateType { RotateTo = 0, RotateFromTo = 1, RotateAngleAxis = 2 };

  RotateType rotateType = RotateType::RotateTo;
  Vector3 to;  // Euler angles; the axis for RotateAngleAxis
  Vector3 from;
  // RotateAngleAxis turns this into an end rotation, so whole turns drop out: 360 degrees ends
  // where it began and shows no motion.
  float angle = 0.0f;  // degrees

  std::string info() const override { return LabelWithTarget("RotateTween"); }

 protected:
  std::optional<Routine> ChooseRoutine(TweenService& service) override;
};

class ScaleTween : public BaseMoverTween {
 public:
  enum class ScaleType { ScaleTo = 0, ScaleFromTo = 1 };

  // Both kinds write the target's local scale; ScaleTo starts from the scale found when the motion
  // is planned.
  ScaleType scaleType = ScaleType::ScaleTo;
  Vector3 to;
  Vector3 from;

  std::string info() const override { return LabelWithTarget("ScaleTween"); }

 protected:
  std::optional<Routine> ChooseRoutine(TweenService& service) override;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(BaseMoverTween, (), (tweenParameters))
BOOST_DESCRIBE_ENUM(MoveTween::MoveType, MoveToPosition, MoveFromToPosition, MoveToTransform, MoveInDirection)
BOOST_DESCRIBE_STRUCT(MoveTween, (), (moveType, localSpace, fromPosition, toPosition, toTransform, direction, distance))
BOOST_DESCRIBE_ENUM(RotateTween::RotateType, RotateTo, RotateFromTo, RotateAngleAxis)
BOOST_DESCRIBE_STRUCT(RotateTween, (), (rotateType, to, from, angle))
BOOST_DESCRIBE_ENUM(ScaleTween::ScaleType, ScaleTo, ScaleFromTo)
BOOST_DESCRIBE_STRUCT(ScaleTween, (), (scaleType, to, from))
}  // namespace GameLogic

#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"

// A mover's authored axis, range, notch spacing and lock options. Directions are in the piece's own frame.
struct MoverLimits {
  enum class MotionType { Translate = 0, Rotate = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(MotionType, Translate, Rotate)

  MotionType motionType = MotionType::Translate;
  float minDisplacement = -5.0f;  // world units along the axis
  float maxDisplacement = 5.0f;
  float notchSeparation = 1.0f;
  Vector3 translateAxis = Vector3::right;
  float snapStep = 90.0f;  // degrees between rotation notches
  bool limitRotation = false;
  float minAngle = 0.0f;  // degrees
  float maxAngle = 90.0f;
  Vector3 rotationAxis = Vector3::right;  // at angle 0
  float maxAngularVelocity = 500.0f;      // degrees per second that count as full speed
  bool lockIfCharacterPresent = false;
  bool lockIfGearIsLocked = true;
  bool showMeshPreview = true;  // editor only

  float GetDisplacementRange() const { return maxDisplacement - minDisplacement; }
  float GetAngleRange() const { return maxAngle - minAngle; }
  bool Cantranslate() const { return motionType == MotionType::Translate; }
  bool CanRotate() const { return motionType == MotionType::Rotate; }
  Vector3 GetUnitPositionLS(float n) const { return translateAxis * n; }
  Vector3 GetRotationPlaneNormalLS() const { return rotationAxis; }
  // The normal of the plane a drag is measured in. Axes along right or up use forward and an axis along
  // forward uses up; any other axis uses forward with its axis component removed (right when that
  // vanishes), so every axis has a plane the touch ray can meet.
  Vector3 GetTranslationPlaneNormalLS() const;
  // Forward projected onto the plane normal to the rotation axis (right when that is too short), normalised.
  Vector3 GetPlaneFirstAxisLS() const;
};

BOOST_DESCRIBE_STRUCT(MoverLimits, (),
                      (motionType, minDisplacement, maxDisplacement, notchSeparation, translateAxis, snapStep,
                       limitRotation, minAngle, maxAngle, rotationAxis, maxAngularVelocity, lockIfCharacterPresent,
                       lockIfGearIsLocked, showMeshPreview))

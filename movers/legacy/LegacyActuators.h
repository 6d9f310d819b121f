#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"

class CharacterLocomotion;

// Shows one of its navigation groups by the whole units of the target's length; it moves nothing. A
// character left standing on no face is put back on the nearest one.
class DEPRECATED_GearedNavActivator : public DEPRECATED_DraggerActuator {
 public:
  std::vector<Ref<Transform>> navGroups;
  int lastBucket = -1;

  void SetTargetPosition(const Vector3& target) override;
};

// Grows with the target's length; optionally grows the character standing on one of its faces too.
class ScaleActuator : public DEPRECATED_DraggerActuator {
 public:
  float initScale = 1.0f;
  float scaleFactor = 1.0f;
  bool rotate = true;
  Vector3 baseRotation = Vector3(-90.0f, 0.0f, 0.0f);  // degrees, used when not rotate
  Ref<CharacterLocomotion> character;
  bool scaleTaviIfOn = false;

  void SetTargetPosition(const Vector3& target) override;
};

// Places its object between two of its authored targets by the target's length, with a line through the
// targets passed so far.
class PosMoveActuator : public DEPRECATED_DraggerActuator {
 public:
  std::vector<Ref<GameObject>> targetPositions;
  Ref<Transform> initPos;
  bool rotate = true;
  bool doLineRenderer = true;

  void SetTargetPosition(const Vector3& target) override;
};

// Keeps a 2D rigid body on a transform's world x and y and its local turn about z.
class DEPRECATED_DraggerPhysics2DFollower : public Component {
 public:
  Ref<Transform> followTransform;
  Ref<Rigidbody2D> rigidBody;

  void FixedUpdate() override;
};

// A block that falls under 2D gravity only while its rotator stands still: kinematic while the rotator turns,
// dynamic again (from rest) once it stops.
class GravityBlock : public Component {
 public:
  Ref<Rigidbody2D> blockRigidBody;
  Ref<DEPRECATED_RotatorPhysicsActuator> parentRotator;

  void FixedUpdate() override;
};

BOOST_DESCRIBE_STRUCT(DEPRECATED_GearedNavActivator, (DEPRECATED_DraggerActuator), (navGroups, lastBucket))
BOOST_DESCRIBE_STRUCT(ScaleActuator, (DEPRECATED_DraggerActuator),
                      (initScale, scaleFactor, rotate, baseRotation, character, scaleTaviIfOn))
BOOST_DESCRIBE_STRUCT(PosMoveActuator, (DEPRECATED_DraggerActuator), (targetPositions, initPos, rotate, doLineRenderer))
BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerPhysics2DFollower, (), (followTransform, rigidBody))
BOOST_DESCRIBE_STRUCT(GravityBlock, (), (blockRigidBody, parentRotator))

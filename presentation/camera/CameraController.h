#pragma once

#include <boost/describe/class.hpp>

#include "core/services/Service.h"
#include "presentation/camera/CameraRegion.h"
#include "presentation/camera/CameraTarget.h"

// The level's camera rig: a root carrying this, an orientation frame in which camera positions are given, and
// under it the movement target that carries the camera. Navigation's camera space is the movement target's
// local frame, so every move here changes which faces line up on screen. On every fixed step a critically
// damped spring chases the followed object and the region clamps the result.
class CameraController : public Service<CameraController> {
 public:
  Ref<Transform> cameraOrientationSpace;  // none: the movement target's parent
  Ref<Transform> cameraMovementTarget;
  Ref<CameraTarget> startingTarget;
  Ref<Transform> followTarget;
  Vector3 _followTargetOffset;  // x and y kept between the movement target and the followed object
  float followSpringConstant = 400.0f;  // stiffness, per second squared
  Vector3 _followSpringPreviousVelocity;
  Ref<CameraRegion> cameraRegion;

  // The registered rig; when none is registered, the first one in the scene, registered and kept. No log.
  static CameraController* Instance();

  void Start() override;
  void FixedUpdate() override;

  // The movement target goes to the point's x and y in the orientation frame (and its z when asked).
  void LookAtWorldPoint(Vector3 point, bool moveOnZAxis);
  void RotateTowardsOrientation(Quaternion orientation);
  void FollowObject(Transform* target, bool maintainOffset);
  // The spring's velocity is kept.
  void StopFollowing() { followTarget = nullptr; }
  void ConstrainToRegion(CameraRegion* region) { cameraRegion = region; }
  void UnconstrainedMovement() { cameraRegion = nullptr; }

  // One fixed step of the spring and the clamp, dt seconds long.
  void StepFollow(float dt);

 private:
  Transform* OrientationSpace() const;
};

BOOST_DESCRIBE_STRUCT(CameraController, (),
                      (cameraOrientationSpace, cameraMovementTarget, startingTarget, followTarget, _followTargetOffset,
                       followSpringConstant, _followSpringPreviousVelocity, cameraRegion))

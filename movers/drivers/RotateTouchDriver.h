#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/math/Plane.h"
#include "movers/drivers/InputConfigs.h"
#include "movers/input/ITouchDriver.h"
#include "movers/mover/Mover.h"

// The handle that turns a rotating mover: the finger's angular travel around the rotation axis, on the
// plane through the grabbed point perpendicular to the axis, becomes the desired angle, which the piece
// follows at a capped angular speed.
class RotateTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<Mover> mover;               // the parent object's mover when not authored
  Ref<RotateInputConfig> config;  // the settings service's when not authored

  void Start() override;
  void Update() override;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override;
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return "RotateHandle"; }

  Vector3 GetRotationPlaneNormalWS() const;
  // A few degrees the way the finger presses the piece, before it has moved.
  float GetInitPushAngle(const Vector2& screenPoint) const;
  // The signed angle the finger turned about the axis since the last call; 0 when the ray misses.
  float GetDeltaAngleFromTouch(const Vector2& screenPoint, bool begin);
  float GetNewAngleFromDelta(float delta) const;
  bool ShouldRelease(const GameTouch& touch) const;

  bool touching() const { return _touching; }
  float desiredAngle() const { return _desiredAngle; }
  float currentAngle() const { return _currentAngle; }
  const Vector3& touchHitPosition() const { return _touchHitPosition; }

 private:
  const RotateInputConfig& Settings() const;
  bool RayOnPlane(const Vector2& screenPoint, Ray& ray, Vector3& hit) const;

  Plane _touchPlane;
  Vector3 _touchHitPosition;
  Vector3 _touchPlaneOrigin;
  Vector3 _touchBeganPositionLS;
  Vector3 _previousPlaneHitPosition;
  float _desiredAngle = 0.0f;
  float _currentAngle = 0.0f;
  bool _touching = false;
};

BOOST_DESCRIBE_STRUCT(RotateTouchDriver, (), (mover, config))

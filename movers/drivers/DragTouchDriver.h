#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/math/Plane.h"
#include "engine/physics/Physics.h"
#include "movers/drivers/InputConfigs.h"
#include "movers/input/ITouchDriver.h"
#include "movers/mover/Mover.h"

// The handle that slides a translating mover: the finger's travel along the mover's axis, measured on a
// plane through the grabbed point, becomes the desired displacement, which the piece follows at a capped
// speed. A short poke of a resting mover makes it wobble instead of snapping.
class DragTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<Mover> mover;                  // the parent object's mover when not authored
  Ref<DragInputConfig> config;       // the settings service's when not authored
  float maxMomentumForWoble = 2.0f;  // units per second
  float maxTimeForWobble = 0.3f;     // seconds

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
  std::string GetDriverName() override { return "DragHandle"; }

  Vector3 GetPlaneNormalWS() const;
  // The touch point on the drag plane in the mover's frame; zero when the ray misses the plane.
  Vector3 GetTouchLS(const Vector2& screenPoint) const;
  float CalculateDisplacementFromTouch(const Vector3& touchLS) const;
  bool ShouldRelease(const Vector3& touchLS) const;
  // The handle's bounds at both ends of the travel, with the mover's position.
  Bounds GetTouchBounds() const;

  bool touching() const { return _touching; }
  float desiredDisplacement() const { return _desiredDisplacement; }
  float currentDisplacement() const { return _currentDisplacement; }
  float touchTime() const { return _touchTime; }

 private:
  const DragInputConfig& Settings() const;
  // Like GetTouchLS, telling whether the ray met the plane at all.
  bool TryGetTouchLS(const Vector2& screenPoint, Vector3& touchLS) const;

  Plane _touchPlane;
  Vector3 _touchBeganPositionWS;
  float _touchBeganDisplacement = 0.0f;
  Ref<Collider> _touchCollider;
  float _desiredDisplacement = 0.0f;
  float _currentDisplacement = 0.0f;
  float _touchTime = 0.0f;
  bool _touching = false;
  MoverTranslator::State _onControlBeganState = MoverTranslator::State::Rest;
};

BOOST_DESCRIBE_STRUCT(DragTouchDriver, (), (mover, config, maxMomentumForWoble, maxTimeForWobble))

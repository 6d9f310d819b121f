#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/math/Plane.h"
#include "movers/input/ITouchDriver.h"

class CharacterNavDetector;
class DEPRECATED_DraggerDriver;
class DEPRECATED_RotatorDriver;
class HandleController;
class InteractionGlow;

// Turns a finger into a legacy dragger's displacement: the finger's travel along the axis, measured on a
// plane through the grabbed point that holds the axis, with no speed cap; the piece snaps to a whole unit
// when the finger lifts.
class DEPRECATED_DraggerTouchDriver : public Component, public ITouchDriver {
 public:
  Ref<DEPRECATED_DraggerDriver> draggerDriver;
  bool touchActive = false;

  void Start() override;
  void Update() override;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }  // also while disabled: it takes touches and ignores them
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return gameObject()->name; }

  void EnableDragger();
  void DisableDragger();
  void EndDragging();
  void UpdateDraggerDriver();

  bool draggerEnabled() const { return _draggerEnabled; }
  const Vector3& touchHitPosition() const { return _touchHitPosition; }

 private:
  void UpdateDisplacement(const Vector2& screenPoint);

  Vector3 _touchHitPosition;
  Plane _touchPlane;
  std::vector<Ref<HandleController>> _handles;
  float _touchStartDisplacement = 0.0f;
  bool _draggerEnabled = true;
  Ref<InteractionGlow> _interactionGlow;
  Vector3 _touchStartPositionLS;
};

// Turns a finger circling the pivot into a legacy rotator's angle, summed step by step so whole turns
// accumulate; the piece snaps to a step when the finger lifts. With disableWhenCharacterPresent a character
// standing on the piece retracts its handles and ends a turn in progress.
class DEPRECATED_RotatorTouchDriver : public Component, public ITouchDriver {
 public:
  static constexpr float CustomEpsilon = 0.002f;

  Ref<DEPRECATED_RotatorDriver> rotatorDriver;
  bool disableWhenCharacterPresent = false;
  bool touchActive = false;

  void Start() override;
  void Update() override;

  void TouchBegan(GameTouch& touch) override;
  void TouchStationary(GameTouch&) override {}
  void TouchMoved(GameTouch& touch) override;
  void TouchEnded(GameTouch& touch) override;
  void OnTap(GameTouch&) override {}
  bool Enabled() override { return true; }
  bool CanHandleTap(GameTouch&) override { return false; }
  bool CanHandleDrag(GameTouch&) override { return true; }
  std::string GetDriverName() override { return gameObject()->name; }

  void EnableRotator();
  void DisableRotator();
  void UpdateRotatorEnabled(bool requestEnable);
  void UpdateHandleRetraction();
  void EndRotation();
  void UpdateRotatorDriver();

  bool rotatorEnabled() const { return _rotatorEnabled; }

 private:
  void BuildTouchPlane();
  void UpdateAngle(const Vector2& screenPoint, bool firstStep);

  Vector3 _touchHitPosition;
  Quaternion _currentRotatorOrientation = Quaternion::identity;
  Vector3 _previousPlaneHitPosition;  // relative to the plane's origin
  Plane _touchPlane;
  Vector3 _touchPlaneOrigin;
  Vector3 _touchPlaneOriginOffset;
  Ref<CharacterNavDetector> _characterNavDetector;
  std::vector<Ref<HandleController>> _handles;
  bool _rotatorEnabled = true;
  bool _externallyRotatorEnabled = true;
  Ref<InteractionGlow> _interactionGlow;
};

BOOST_DESCRIBE_STRUCT(DEPRECATED_DraggerTouchDriver, (), (draggerDriver, touchActive))
BOOST_DESCRIBE_STRUCT(DEPRECATED_RotatorTouchDriver, (), (rotatorDriver, disableWhenCharacterPresent, touchActive))

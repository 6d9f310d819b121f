#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "presentation/camera/CameraService.h"

// A named camera pose placed in the scene. Level scripts jump the rig here or ease it here over a time along a
// curve, optionally turning it to this target's rotation, zooming to a zoom level of the current aspect-ratio
// entry and blending the background colour. Every arrival marks the walkable faces dirty, since links are made
// in camera space; under fast-forward moves jump to their end.
class CameraTarget : public Component {
 public:
  using ZoomLevels = CameraService::ZoomLevels;

  static constexpr const char* DEFAULT_CAMERA_TARGET_NAME = "DefaultCameraTarget";
  static constexpr const char* DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME = "";

  bool setBackgroundColorOnCamera = false;
  Color backgroundColor = Color::black;

  // The enabled targets, each once.
  static inline std::vector<Ref<CameraTarget>> allCameraTargets;
  // None until a rig first starts.
  static inline std::optional<std::string> currentCameraTargetName;
  static inline std::optional<std::string> transitioningToCameraTargetName;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The instant jump: position and background colour; rotation and size stay.
  void LookAt();
  Routine MoveTo(float time, AnimationCurve animationCurve);
  // As MoveTo, also taking the target's depth in the orientation frame.
  Routine MoveToWithZAxis(float time, AnimationCurve animationCurve);
  Routine MoveToWithZoom(float time, AnimationCurve animationCurve, ZoomLevels zoomLevel);
  Routine MoveToWithZoomNoRotation(float time, AnimationCurve animationCurve, ZoomLevels zoomLevel);
  // The running move on this target ends at its next step.
  void StopMoving() { _animationInProgress = false; }
  // Every target's move ends at its next step, this one's included.
  void CancelOtherCameraMovements();
  void LerpColor(float t);

  void SetMoveStartValues(float time, const AnimationCurve& curve, ZoomLevels zoomLevel, bool animateRotation);
  // One frame of the running move.
  void AdvanceMove(bool moveOnZAxis);
  bool animationInProgress() const { return _animationInProgress; }

  static void ResetCurrentCameraTargetNames();
  static void SetCurrentCameraTargetNames(std::optional<std::string> current,
                                          std::optional<std::string> transitioning);
  static std::optional<std::string> GetFormattedCurrentCameraTargetName();
  // Back to a fresh run: no targets, no names.
  static void ResetProcessState();

 private:
  enum class MoveKind { Plane, WithZAxis, WithZoom, WithZoomNoRotation };
  // Holds the target by handle: a target destroyed mid-move ends the routine instead of leaving it dangling.
  static Routine RunMove(Ref<CameraTarget> self, MoveKind kind, float time, AnimationCurve curve, ZoomLevels zoom);
  void EndMove(MoveKind kind);
  void Forget();

  AnimationCurve _animationCurve;
  float _animationLength = 0.0f;
  float _animationProgress = 0.0f;
  bool _animationInProgress = false;
  Vector3 _animationStartPosition;
  Quaternion _animationStartOrientation;
  float _animationStartOrthographicSize = 0.0f;
  float _animationDestOrthographicSize = 0.0f;
  Ref<Camera> _camera;
  bool _animateRotation = false;
  Color _originalCameraColor;
};

// Lets a script drive a target that another object holds.
class CameraTargetProxy : public Component {
 public:
  Ref<CameraTarget> targetCamera;

  // Each starts the target's routine of the same name and ends with it.
  Routine MoveTo(float time, AnimationCurve animationCurve);
  Routine MoveToWithZ(float time, AnimationCurve animationCurve);
  Routine MoveToWithZoomNoRotation(float time, AnimationCurve animationCurve, CameraTarget::ZoomLevels zoomLevel);
  Routine MoveToWithZoom(float time, AnimationCurve animationCurve, CameraTarget::ZoomLevels zoomLevel);
};

BOOST_DESCRIBE_STRUCT(CameraTarget, (), (setBackgroundColorOnCamera, backgroundColor))
BOOST_DESCRIBE_STRUCT(CameraTargetProxy, (), (targetCamera))

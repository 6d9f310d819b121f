#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/Camera.h"
#include "movers/mover/Mover.h"

// Blends the level camera's projection between orthographic and perspective: driven by a mover's angle every
// frame, or eased over a time by a script.
class CameraMatrixTransition : public Component {
 public:
  Matrix4x4 orthoMatrix;
  Matrix4x4 perspMatrix;
  Matrix4x4 startMatrix;
  float perspectiveFOV = 25.0f;  // degrees, vertical
  float perspectiveNear = 0.3f;
  float perspectiveFar = 100.0f;
  float orthoSize = 13.19933f;  // replaced by the camera's when it starts
  Ref<Mover> gearedMover;  // none: no mover drives the blend
  float testValue = 0.0f;  // the last blend factor the mover gave
  float aspectRatio = 0.0f;
  Ref<Camera> cam;

  void Start() override;
  void Update() override;

  // Eases the projection from where it stands to the perspective (or orthographic) one. Does not test
  // fast-forward: it is a look, not a state the replay needs.
  Routine LerpMatrix(bool toPerspective, float time, AnimationCurve animationCurve);

 private:
  static Routine RunLerp(Ref<CameraMatrixTransition> self, bool toPerspective, float time, AnimationCurve curve);
};

BOOST_DESCRIBE_STRUCT(CameraMatrixTransition, (), (perspectiveFOV, perspectiveNear, perspectiveFar, gearedMover, cam))

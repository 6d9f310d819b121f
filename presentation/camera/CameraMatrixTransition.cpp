/*
 * Blends the level camera's projection matrix towards matrices built once at start. The
 * mover-driven path writes on each update while a mover is set; the timed path runs as a routine
 * over many frames. Both read startMatrix, which the timed path overwrites with the projection it
 * begins from.
 */
#include "presentation/camera/CameraMatrixTransition.h"

#include <cmath>
#include <limits>

#include "core/util/MathUtil.h"
#include "presentation/camera/CameraService.h"

void CameraMatrixTransition::Start() {
  if (CameraService::IsValid()) cam = CameraService::Instance()->GetCurrentCamera();
  Camera* camera = cam.get();
  if (camera == nullptr) return;
  startMatrix = camera->projectionMatrix();
  aspectRatio = camera->aspect();
  orthoSize = camera->orthographicSize;
  // Half extents: a size of 10 at aspect 1.5 spans -15 to 15 across and -10 to 10 up.
  orthoMatrix = Matrix4x4::Ortho(-aspectRatio * orthoSize, aspectRatio * orthoSize, -orthoSize, orthoSize,
                                 perspectiveNear, perspectiveFar);
  perspMatrix = Matrix4x4::Perspective(perspectiveFOV, aspectRatio, perspectiveNear, perspectiveFar);
}

void CameraMatrixTransition::Update() {
  const Mover* mover = gearedMover.get();
  Camera* camera = cam.get();
  if (mover == nullptr || camera == nullptr) return;
  // One full turn gives 0.2 and five turns give 1; beyond that, or below zero, the factor is
  // clamped.
  const float t = Mathf::Clamp01(mover->motionInfo.CurrentAngle / 360.0f * 0.2f);
  testValue = t;
  camera->SetProjectionMatrix(MathUtil::MatrixLerp(startMatrix, orthoMatrix, t));
}

Routine CameraMatrixTransition::LerpMatrix(bool toPerspective, float time, AnimationCurve animationCurve) {
  return RunLerp(this, toPerspective, time, std::move(animationCurve));
}

Routine CameraMatrixTransition::RunLerp(Ref<CameraMatrixTransition> self, bool toPerspective, float time,
                                        AnimationCurve curve) {
  CameraMatrixTransition* transition = self.get();
  Camera* camera = transition != nullptr ? transition->cam.get() : nullptr;
  if (camera == nullptr) co_return;
  transition->startMatrix = camera->projectionMatrix();
  float u = 0.0f;
  while (u < 1.0f) {
    // No positive time (or a frame of no time against none) is one blend to the end, never an endless one.
    float step = Time::deltaTime() / time;
    if (!(time > 0.0f) || std::isnan(step)) step = std::numeric_limits<float>::infinity();
    // With time 2 and frames of 0.5 s, u goes 0.25, 0.5, 0.75, 1: four blends, the first before
    // any wait.
    u += step;
    // The component or camera may be destroyed during a wait, so both are looked up again each
    // round.
    transition = self.get();
    camera = transition != nullptr ? transition->cam.get() : nullptr;
    if (camera == nullptr) co_return;
    const Matrix4x4& end = toPerspective ? transition->perspMatrix : transition->orthoMatrix;
    camera->SetProjectionMatrix(MathUtil::MatrixLerp(transition->startMatrix, end, Mathf::Clamp01(curve.Evaluate(u))));
    co_await NextFrame{};
  }
}

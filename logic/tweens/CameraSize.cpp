/*
 * Moves a camera's orthographic size towards a target: OnExecute finds the camera and records its
 * present size, and Tick blends from that size until the duration has passed.
 */
#include "logic/tweens/CameraSize.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "presentation/camera/CameraService.h"

namespace GameLogic {

void CameraSize::OnExecute() {
  // The camera is kept between runs and looked up again only when the reference is empty.
  if (_camera.get() == nullptr)
    _camera = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
  Camera* camera = _camera.get();
  if (camera == nullptr) {
    D::Error("Sequencer", "CameraSize found no camera", gameObject());
    status = Status::Error;
    return;
  }
  _fromSize = camera->orthographicSize;
  _runTime = 0.0f;
  // Finishing here also keeps a zero duration away from the division in Tick.
  if (duration <= 0.0f || RunFlags::FASTFORWARD) {
    camera->orthographicSize = targetSize;
    Finish();
  }
}

void CameraSize::Tick() {
  Camera* camera = _camera.get();
  if (camera == nullptr) {
    D::Error("Sequencer", "CameraSize lost its camera", gameObject());
    status = Status::Error;
    return;
  }
  _runTime += Time::deltaTime();
  camera->orthographicSize = Mathf::Lerp(_fromSize, targetSize, animationCurve.Evaluate(_runTime / duration));
  if (_runTime >= duration) Finish();
}

}  // namespace GameLogic

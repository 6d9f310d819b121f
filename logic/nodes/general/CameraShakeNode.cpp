/*
 * Drives a CameraShake component for a set time. OnExecute records the start time and the pose of
 * the shaken transform, each Tick writes the node's settings to the component, and the last Tick
 * zeroes the shake and restores the pose.
 */
#include "logic/nodes/general/CameraShakeNode.h"

#include "core/logging/D.h"
#include "engine/core/ToText.h"

namespace GameLogic {

void CameraShakeNode::OnExecute() {
  const CameraShake* component = shake.get();
  if (component == nullptr) {
    D::Error("Sequencer", "CameraShakeNode doesn't have a valid CameraShake transform; getting the default one",
             gameObject());
    status = Status::Error;
    Finish();
    return;
  }
  _startTime = Time::time();
  // Taken before this node's first Tick raises the shake, because the same pose is put back at the
  // end.
  if (const Transform* shaken = component->cameraMovementTransform.get()) {
    _startLocalPosition = shaken->localPosition();
    _startLocalRotation = shaken->localRotation();
  }
}

void CameraShakeNode::Tick() {
  CameraShake* component = shake.get();
  if (component == nullptr) {
    status = Status::Error;
    Finish();
    return;
  }
  const float elapsed = Time::time() - _startTime;
  // The curve is read at the elapsed share of the duration: 1 second into a 4 second shake reads
  // it at 0.25.
  component->shake = severityCurve.Evaluate(elapsed / duration);
  component->maxYaw = component->maxPitch = component->maxRoll = maxRotationDeg;
  component->maxXOffset = component->maxYOffset = maxOffsetTrans;
  component->useRotation = shakeRot;
  component->useTranslation = shakeTrans;
  component->timeScale = timeScale;
  if (elapsed < duration) return;
  // The last Tick has just written a curve value, so the strength must be cleared after it. The
  // limits, switches and time scale stay on the component as this node set them.
  component->shake = 0.0f;
  if (Transform* shaken = component->cameraMovementTransform.get())
    shaken->SetLocalPositionAndRotation(_startLocalPosition, _startLocalRotation);
  Finish();
}

std::string CameraShakeNode::info() const { return "Camera Shake " + ToText(duration) + " s"; }

}  // namespace GameLogic

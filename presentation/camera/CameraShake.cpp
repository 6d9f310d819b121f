#include "presentation/camera/CameraShake.h"

#include "core/services/FramePassOrder.h"

void CameraShake::OnEnable() {
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::CameraShake,
                                            [this] { ApplyShake(); });
}

void CameraShake::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

float CameraShake::GetShakeValue(float maxValue, float noiseOffset) const {
  const float noise = Mathf::PerlinNoise((Time::time() + noiseOffset) * timeScale, 0.0f);
  return shake * maxValue * noise - shake * maxValue * 0.5f;
}

void CameraShake::ApplyShake() {
  Transform* target = cameraMovementTransform.get();
  if (!(shake > 0.0f) || target == nullptr) return;
  if (useRotation)
    target->SetLocalRotation(
        Quaternion::Euler(GetShakeValue(maxYaw, 0.0f), GetShakeValue(maxPitch, 1.0f), GetShakeValue(maxRoll, 2.0f)));
  if (useTranslation) {
    // The x offset is drawn with the y maximum and the y offset with the x one; scenes are authored that way.
    const float z = target->localPosition().z;
    target->SetLocalPosition(Vector3(GetShakeValue(maxYOffset, 4.0f), GetShakeValue(maxXOffset, 3.0f), z));
  }
}

/*
 * Places up to four arms every frame, each by comparing its forward with a fixed diagonal, so
 * nothing carries over between frames except whether a missing input was reported.
 */
#include "movers/props/RotatorDepthController.h"

#include "engine/render/Renderer.h"

void RotatorDepthController::PlaceArm(const Transform* forward, Transform* arm, bool leftArm) {
  static const Vector3 kLeft = Vector3(-1.0f, 0.0f, 1.0f).normalized();
  static const Vector3 kRight = Vector3(1.0f, 0.0f, -1.0f).normalized();
  if (!_missing.Check(forward != nullptr && arm != nullptr, "arm or its forward", this)) return;
  // Right is the exact opposite of left. With the defaults, a left arm facing left gets s = 5 and
  // sits at (5, -5, 5) in the left material; facing away it gets -5 and the right material.
  const float s = Vector3::Dot(forward->forward(), leftArm ? kLeft : kRight) > 0.0f ? multiplier : -multiplier;
  arm->SetLocalPosition(offsetVector * s);
  Material* material = (s > 0.0f) == leftArm ? leftMaterial.get() : rightMaterial.get();
  for (Renderer* renderer : arm->gameObject()->GetComponentsInChildren<Renderer>(true))
    renderer->SetSharedMaterial(material);
}

void RotatorDepthController::Update() {
  PlaceArm(armAForward.get(), armA.get(), true);
  PlaceArm(armBForward.get(), armB.get(), false);
  // Without C the pair is skipped silently; with C set, a missing D is reported.
  if (!armCForward) return;
  PlaceArm(armCForward.get(), armC.get(), true);
  PlaceArm(armDForward.get(), armD.get(), false);
}

/*
 * Maps the rotator's angle to two neighbouring colour sets and a fraction, which Apply mixes into
 * the camera's background and the frame's material. Preview uses the same path with one set on
 * both sides.
 */
#include "presentation/materials/NSidedEndingMaterialController.h"

#include "engine/render/CameraRenderSettings.h"
#include "movers/legacy/RotatorDriver.h"

void NSidedEndingColorSet::Preview() {
  // Mixing a set with itself yields its own colours whatever t is.
  if (auto* controller = FindObjectOfType<NSidedEndingMaterialController>()) controller->Apply(*this, *this, 0.0f);
}

void NSidedEndingMaterialController::Apply(const NSidedEndingColorSet& a, const NSidedEndingColorSet& b, float t) {
  // Camera and frame are handled separately, so either may be absent.
  if (Camera* camera = mainCamera.get())
    CameraRenderSettings::For(*camera)->backgroundColor = Color::Lerp(a.clearColor, b.clearColor, t);
  if (Renderer* renderer = frameRenderer.get()) {
    // The shared material is written, so everything else that uses it changes colour too.
    if (Material* material = renderer->sharedMaterial()) {
      material->SetColor("_XColor", Color::Lerp(a.frameColorX, b.frameColorX, t));
      material->SetColor("_YColor", Color::Lerp(a.frameColorY, b.frameColorY, t));
      material->SetColor("_ZColor", Color::Lerp(a.frameColorZ, b.frameColorZ, t));
    }
  }
}

void NSidedEndingMaterialController::Update() {
  const DEPRECATED_RotatorDriver* driver = rotator.get();
  const int n = static_cast<int>(colorSets.size());
  if (driver == nullptr || n < 2) return;
  // The authored rotator turns from 0 upwards; an angle below 0 shows the first set.
  const float a = std::max(0.0f, driver->currentAngle()) / 180.0f;
  // At 270 degrees a is 1.5, so i is 1 and f is 0.5: set 1 is mixed halfway into set 2.
  const float f = std::fmod(a, 1.0f);
  const int i = static_cast<int>(a - f);
  const int j = i + 1;
  const NSidedEndingColorSet* from = nullptr;
  const NSidedEndingColorSet* to = nullptr;
  float t = f;
  // From the last set on there is no next one, so the last is held at t = 1. With 3 sets, 360
  // degrees gives j = 3 and shows set 2 in full.
  if (j > n - 1) {
    from = colorSets[static_cast<std::size_t>(n - 2)].get();
    to = colorSets[static_cast<std::size_t>(n - 1)].get();
    t = 1.0f;
  } else {
    from = colorSets[static_cast<std::size_t>(i)].get();
    to = colorSets[static_cast<std::size_t>(j)].get();
  }
  if (from != nullptr && to != nullptr) Apply(*from, *to, t);
}

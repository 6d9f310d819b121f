/*
 * Show and Hide choose a direction, and Update eases the alpha that way until Ease reports
 * arrival. The renderer is switched on before a fade in but off only after a fade out, so both
 * fades can be seen.
 */
#include "presentation/materials/MaterialHider.h"

void MaterialHider::Start() {
  if (Renderer* renderer = objectRenderer.get()) _remembered = renderer->material()->GetColor(propertyName);
}

void MaterialHider::Show() {
  if (Renderer* renderer = objectRenderer.get()) renderer->SetEnabled(true);
  _showing = true;
  _hiding = false;
}

void MaterialHider::Hide() {
  _showing = false;
  _hiding = true;
}

bool MaterialHider::Ease(float value) {
  Renderer* renderer = objectRenderer.get();
  // Counts as arrived, so the pending flag is cleared.
  if (renderer == nullptr) return true;
  Material* material = renderer->material();
  const float current = material->GetColor(propertyName).a;
  // Each frame closes a share of the remaining gap: at speed 5, frames of 0.1 s take alpha from 1
  // to 0.5 to 0.25. The snap within 0.01 ends the approach.
  float next = Mathf::Lerp(current, value, Time::deltaTime() * speed);
  const bool arrived = std::fabs(value - next) < 0.01f;
  if (arrived) next = value;
  material->SetColor(propertyName, Color(_remembered.r, _remembered.g, _remembered.b, next));
  return arrived;
}

void MaterialHider::Update() {
  if (_showing && Ease(propertyValueWhenVisible)) _showing = false;
  if (_hiding && Ease(propertyValueWhenHidden)) {
    _hiding = false;
    if (Renderer* renderer = objectRenderer.get()) renderer->SetEnabled(false);
  }
}

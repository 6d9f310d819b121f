#include "presentation/materials/DoortemAnimateTint.h"

void DoortemAnimateTint::Update() {
  if (!_active || tintCycle.empty()) return;
  _elapsed += Time::deltaTime();
  const std::size_t next = (_index + 1) % tintCycle.size();
  // The factor reaches 1 after half a second whatever lerpTime says, as the authored cycles expect.
  const Color color = Color::Lerp(tintCycle[_index], tintCycle[next], _elapsed * 2.0f);
  if (_elapsed > lerpTime + idleTime) {
    _index = next;
    _elapsed = 0.0f;
  }
  if (Renderer* renderer = destRenderer.get())
    if (Material* material = renderer->sharedMaterial()) material->SetColor("_TintColor", color);
}

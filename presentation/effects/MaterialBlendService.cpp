#include "presentation/effects/MaterialBlendService.h"

MaterialBlendService* MaterialBlendService::Instance() {
  if (MaterialBlendService* service = Slot()) return service;
  MaterialBlendService* found = FindObjectOfType<MaterialBlendService>();
  if (found != nullptr) SetSlot(found);
  return found;
}

int MaterialBlendService::BlendMaterial(Component* renderer, const std::string& endMaterial, float duration) {
  int index = -1;
  for (int i = 0; i < SLOT_COUNT && index < 0; ++i)
    if (_slots[static_cast<std::size_t>(i)].renderer.get() == renderer && renderer != nullptr) index = i;
  for (int i = 0; i < SLOT_COUNT && index < 0; ++i)
    if (_slots[static_cast<std::size_t>(i)].finished) index = i;
  if (index < 0) {
    D::Error("MaterialBlend", "All 64 blend slots are busy; the blend was not started", renderer);
    return -1;
  }
  BlendSlot& slot = _slots[static_cast<std::size_t>(index)];
  slot.renderer = renderer;
  slot.endMaterial = endMaterial;
  slot.duration = duration;
  slot.elapsed = 0.0f;
  slot.finished = !(duration > 0.0f);
  if (slot.finished) slot.elapsed = duration;
  return index;
}

bool MaterialBlendService::HasBlendOperationFinished(int slot) const {
  if (slot < 0 || slot >= SLOT_COUNT) return true;
  return _slots[static_cast<std::size_t>(slot)].finished;
}

float MaterialBlendService::SlotProgress(int slot) const {
  if (slot < 0 || slot >= SLOT_COUNT) return 1.0f;
  const BlendSlot& s = _slots[static_cast<std::size_t>(slot)];
  if (s.finished || !(s.duration > 0.0f)) return 1.0f;
  return Mathf::Clamp01(s.elapsed / s.duration);
}

void MaterialBlendService::Update() {
  for (BlendSlot& slot : _slots) {
    if (slot.finished) continue;
    slot.elapsed += Time::deltaTime();
    if (slot.elapsed >= slot.duration || slot.renderer.get() == nullptr) slot.finished = true;
  }
}

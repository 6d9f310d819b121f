#include "presentation/effects/MaterialBlendService.h"

namespace {

// Copies a texture with its offset and scale from one property into another.
void CopyTexture(Material& into, std::string_view intoName, const Material& from, std::string_view fromName) {
  into.SetTexture(intoName, from.GetTexture(fromName));
  into.SetTextureOffset(intoName, from.GetTextureOffset(fromName));
  into.SetTextureScale(intoName, from.GetTextureScale(fromName));
}

}  // namespace

MaterialBlendService* MaterialBlendService::Instance() {
  if (MaterialBlendService* service = Slot()) return service;
  MaterialBlendService* found = FindObjectOfType<MaterialBlendService>();
  if (found != nullptr) SetSlot(found);
  return found;
}

void MaterialBlendService::BlendMaterial(Material& destination, const Material& start, const Material& end,
                                         float t) {
  destination.Lerp(start, end, t);
  if (start.IsKeywordEnabled("TEXTURE_ON") && end.IsKeywordEnabled("TEXTURE_ON")) {
    CopyTexture(destination, "_MainTex", start, "_MainTex");
    CopyTexture(destination, "_MainTexLerpTex", end, "_MainTex");
    destination.SetFloat("_MainTexLerpValue", t);
  }
  if (start.IsKeywordEnabled("GLOW_ON") && end.IsKeywordEnabled("GLOW_ON")) {
    CopyTexture(destination, "_GlowMask", start, "_GlowMask");
    CopyTexture(destination, "_GlowMaskLerp", end, "_GlowMask");
    destination.SetFloat("_GlowMaskLerpValue", t);
  }
}

int MaterialBlendService::BlendMaterial(Renderer* renderer, Material* endMaterial, float duration) {
  if (renderer == nullptr || endMaterial == nullptr) {
    D::Error("MaterialBlend", "A blend needs a renderer and an end material; it was not started", this);
    return -1;
  }
  int index = -1;
  for (int i = 0; i < SLOT_COUNT && index < 0; ++i)
    if (_slots[static_cast<std::size_t>(i)].renderer.get() == renderer) index = i;
  for (int i = 0; i < SLOT_COUNT && index < 0; ++i)
    if (_slots[static_cast<std::size_t>(i)].finished) index = i;
  if (index < 0) {
    D::Error("MaterialBlend", "All 64 blend slots are busy; the blend was not started", renderer);
    return -1;
  }
  BlendSlot& slot = _slots[static_cast<std::size_t>(index)];
  if (!slot.startMaterial) slot.startMaterial = std::make_unique<Material>();
  // A restarted blend starts from the look reached so far, so it never jumps.
  slot.startMaterial->CopyPropertiesFromMaterial(*renderer->material());
  slot.renderer = renderer;
  slot.endMaterial = endMaterial;
  slot.duration = duration;
  slot.elapsed = 0.0f;
  slot.finished = false;
  if (!(duration > 0.0f)) Apply(slot, 1.0f);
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

void MaterialBlendService::Apply(BlendSlot& slot, float t) {
  Renderer* renderer = slot.renderer.get();
  const Material* end = slot.endMaterial.get();
  if (renderer != nullptr && end != nullptr) BlendMaterial(*renderer->material(), *slot.startMaterial, *end, t);
  if (t >= 1.0f || renderer == nullptr || end == nullptr) slot.finished = true;
}

void MaterialBlendService::Update() {
  for (BlendSlot& slot : _slots) {
    if (slot.finished) continue;
    slot.elapsed += Time::deltaTime();
    Apply(slot, Mathf::Clamp01(slot.elapsed / slot.duration));
  }
}

/*
 * Finds the qualifying materials on the renderers under a transform, puts a private copy in their
 * slots, and drives one glow amount that all the copies share. Step picks between full glow and
 * fading each frame, and does nothing until a copy exists. The amount reaches the materials
 * through WriteGlowAmount, which runs only when the amount changes.
 */
#include "movers/feedback/GlowMaterialCopies.h"

#include <algorithm>

#include "engine/render/Renderer.h"

void GlowMaterialCopies::InstantiateGlowMaterials(Transform* root) {
  if (root == nullptr) return;
  std::vector<Renderer*> renderers;
  root->gameObject()->GetComponentsInChildren(renderers);
  for (Renderer* renderer : renderers) {
    bool changed = false;
    std::vector<Material*> slots;
    slots.reserve(renderer->sharedMaterials.size());
    for (const Ref<Material>& slot : renderer->sharedMaterials) {
      Material* material = slot.get();
      if (TryInstantiateMaterial(material)) {
        // A copy met again passes the test above but is not a key in the map, so its slot stays as
        // it is and the renderer is not rewritten for it.
        const auto found = _copyOf.find(material);
        if (found != _copyOf.end()) {
          material = found->second;
          changed = true;
        }
      }
      // Null and unqualified slots are pushed too, so that every material keeps its slot index
      // when the list is written back.
      slots.push_back(material);
    }
    if (changed) renderer->SetSharedMaterials(slots);
  }
}

bool GlowMaterialCopies::TryInstantiateMaterial(Material* material) {
  if (material == nullptr) return false;
  // A search that meets a renderer twice must not copy the copy.
  if (IsOwnCopy(material)) return true;
  // A material shared by several renderers is copied once, and they all get that same copy.
  if (_copyOf.count(material) != 0) return true;
  const bool qualifies = material->HasProperty(GLOW_INTERACTIVE) && material->GetFloat(GLOW_INTERACTIVE) == 1.0f &&
                         material->IsKeywordEnabled(GLOW_KEYWORD);
  if (!qualifies) return false;
  auto copy = std::make_unique<Material>(*material);
  copy->name = material->name + COPY_SUFFIX;
  // The pointer is taken before the move below empties `copy`. The vector owns the material, and
  // its address stays valid when the vector grows.
  _copyOf.emplace(material, copy.get());
  _copies.push_back(std::move(copy));
  return true;
}

bool GlowMaterialCopies::IsOwnCopy(const Material* material) const {
  return std::any_of(_copies.begin(), _copies.end(),
                     [material](const std::unique_ptr<Material>& copy) { return copy.get() == material; });
}

void GlowMaterialCopies::Step(bool held, float fadeSpeed) {
  if (_copies.empty()) return;
  if (held) {
    GlowFull();
    _glowing = true;
  } else if (_glowing) {
    GlowFade(fadeSpeed);
    if (_glowAmount <= 0.0f) _glowing = false;
  }
}

void GlowMaterialCopies::GlowFull() {
  if (_glowAmount == 1.0f) return;
  _glowAmount = 1.0f;
  WriteGlowAmount();
}

void GlowMaterialCopies::GlowFade(float fadeSpeed) {
  if (_glowAmount == 0.0f) return;
  // With a fadeSpeed of 2 and a frame of 0.1 s, 1.0 drops to 0.8, so a full fade takes half a
  // second. The floor makes the amount land on exactly 0, which the early return above compares
  // against.
  _glowAmount = std::max(0.0f, _glowAmount - Time::deltaTime() * fadeSpeed);
  WriteGlowAmount();
}

void GlowMaterialCopies::WriteGlowAmount() {
  for (const std::unique_ptr<Material>& copy : _copies) copy->SetFloat(GLOW_AMOUNT, _glowAmount);
}

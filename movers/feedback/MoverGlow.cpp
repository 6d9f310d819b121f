#include "movers/feedback/MoverGlow.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "movers/mover/Mover.h"

void MoverGlow::Initialise(Mover* mover) {
  _mover = mover;
  if (!enabled || mover == nullptr) return;
  _instantiatedMaterials.reserve(5);
  Transform* root = transformToSearch.get();
  InstantiateGlowMaterials(root != nullptr ? root : mover->transform());
  for (const Ref<Transform>& extra : additionalSearchTransforms)
    if (Transform* live = extra.get()) InstantiateGlowMaterials(live);
}

void MoverGlow::InstantiateGlowMaterials(Transform* root) {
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
        const auto found = _mapFromBaseToInstantiated.find(material);
        if (found != _mapFromBaseToInstantiated.end()) {
          material = found->second;
          changed = true;
        }
      }
      slots.push_back(material);
    }
    if (changed) renderer->SetSharedMaterials(slots);
  }
}

bool MoverGlow::TryInstantiateMaterial(Material* material) {
  if (material == nullptr) return false;
  // A search that meets a renderer twice must not copy the copy.
  if (IsOwnCopy(material)) return true;
  if (_mapFromBaseToInstantiated.count(material) != 0) return true;
  const bool qualifies = material->HasProperty(GLOW_INTERACTIVE) && material->GetFloat(GLOW_INTERACTIVE) == 1.0f &&
                         material->IsKeywordEnabled(GLOW_KEYWORD);
  if (!qualifies) return false;
  auto copy = std::make_unique<Material>(*material);
  copy->name = material->name + COPY_SUFFIX;
  _mapFromBaseToInstantiated.emplace(material, copy.get());
  _instantiatedMaterials.push_back(std::move(copy));
  return true;
}

bool MoverGlow::IsOwnCopy(const Material* material) const {
  return std::any_of(_instantiatedMaterials.begin(), _instantiatedMaterials.end(),
                     [material](const std::unique_ptr<Material>& copy) { return copy.get() == material; });
}

void MoverGlow::Tick() {
  if (!enabled || _instantiatedMaterials.empty()) return;
  const Mover* mover = _mover.get();
  if ((mover != nullptr && mover->IsControlled()) || _forceGlow) {
    GlowFull();
    _glowing = true;
  } else if (_glowing) {
    GlowFade();
    if (_glowAmount <= 0.0f) _glowing = false;
  }
}

void MoverGlow::GlowFull() {
  if (_glowAmount == 1.0f) return;
  _glowAmount = 1.0f;
  WriteGlowAmount();
}

void MoverGlow::GlowFade() {
  if (_glowAmount == 0.0f) return;
  _glowAmount = std::max(0.0f, _glowAmount - Time::deltaTime() * fadeSpeed);
  WriteGlowAmount();
}

void MoverGlow::WriteGlowAmount() {
  for (const std::unique_ptr<Material>& copy : _instantiatedMaterials) copy->SetFloat(GLOW_AMOUNT, _glowAmount);
}

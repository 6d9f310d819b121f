#include "characters/totem/DoortemGlow.h"

#include <algorithm>

#include "characters/totem/TotemCharacter.h"
#include "engine/render/Renderer.h"

void DoortemGlow::Initialise(TotemCharacter* totem) {
  _doortem = totem;
  if (!enabled || totem == nullptr) return;
  _instantiatedMaterials.reserve(5);
  Transform* root = transformToSearch.get();
  InstantiateGlowMaterials(root != nullptr ? root : totem->transform());
}

void DoortemGlow::InstantiateGlowMaterials(Transform* root) {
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

bool DoortemGlow::TryInstantiateMaterial(Material* material) {
  if (material == nullptr) return false;
  if (IsOwnCopy(material)) return true;  // a renderer met twice keeps its copy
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

bool DoortemGlow::IsOwnCopy(const Material* material) const {
  return std::any_of(_instantiatedMaterials.begin(), _instantiatedMaterials.end(),
                     [material](const std::unique_ptr<Material>& copy) { return copy.get() == material; });
}

void DoortemGlow::Tick() {
  if (!enabled || _instantiatedMaterials.empty()) return;
  const TotemCharacter* totem = _doortem.get();
  if ((totem != nullptr && totem->touched) || _forceGlow) {
    if (_glowAmount != 1.0f) {
      _glowAmount = 1.0f;
      WriteGlowAmount();
    }
    _glowing = true;
  } else if (_glowing) {
    if (_glowAmount != 0.0f) {
      _glowAmount = std::max(0.0f, _glowAmount - Time::deltaTime() * fadeSpeed);
      WriteGlowAmount();
    }
    if (_glowAmount <= 0.0f) _glowing = false;
  }
}

void DoortemGlow::WriteGlowAmount() {
  for (const std::unique_ptr<Material>& copy : _instantiatedMaterials) copy->SetFloat(GLOW_AMOUNT, _glowAmount);
}

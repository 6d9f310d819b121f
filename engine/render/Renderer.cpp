/*
 * Keeps the list of enabled renderers and manages the material slots, shared or own. Enabling
 * appends a renderer to one static list; disabling or destroying it takes it out again. Asking for
 * an own material copies what the slot holds, stores the copy in _ownMaterials and points the slot
 * at it, so later calls find the same copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::vector<Ref<Renderer>>& Registry() {
  static std::vector<Ref<Renderer>> renderers;
  return renderers;
}

void Forget(const Renderer* renderer) {
  // Handles whose renderer is gone are dropped as well, so the list tidies itself whenever a
  // renderer comes or goes.
  std::erase_if(Registry(), [renderer](const Ref<Renderer>& r) { return r.get() == nullptr || r.get() == renderer; });
}

// Built on the first call and shared from then on, hence const; OwnCopyOf copies it instead of
// handing it out for changes.
const Material& ErrorMaterial() {
  // Magenta, so a missing material is plain to see on screen.
  static const Material material = [] {
    Material m(Shader::Find("Hidden/Missing"));
    m.name = "Missing Material";
    m.SetColor(Color::magenta);
    m.EnableKeyword("UNLIT");
    return m;
  }();
  return material;
}

}  // namespace

const std::vector<Ref<Renderer>>& Renderer::enabledRenderers() { return Registry(); }

void Renderer::OnEnable() {
  // Removing first keeps a renderer in the list only once, and enabling it again moves it to the
  // end.
  Forget(this);
  Registry().emplace_back(this);
}

void Renderer::OnDisable() { Forget(this); }

void Renderer::OnDestroy() { Forget(this); }

const Material& Renderer::fallbackMaterial() const { return ErrorMaterial(); }

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

void Renderer::SetSharedMaterial(Material* material) {
  if (sharedMaterials.empty())
    sharedMaterials.emplace_back(material);
  else
    sharedMaterials.front() = material;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  sharedMaterials.assign(materials.begin(), materials.end());
}

bool Renderer::IsOwnMaterial(const Material* material) const {
  return material != nullptr && std::any_of(_ownMaterials.begin(), _ownMaterials.end(),
                                            [material](const auto& own) { return own.get() == material; });
}

Material* Renderer::OwnCopyOf(int slot) {
  // On an empty list, slot 0 adds one empty entry, which then takes the fallback path below.
  if (sharedMaterials.size() <= static_cast<std::size_t>(slot)) sharedMaterials.resize(static_cast<std::size_t>(slot) + 1);
  Ref<Material>& entry = sharedMaterials[static_cast<std::size_t>(slot)];
  // A copy made earlier is returned as it is, so changes made through it are kept.
  if (IsOwnMaterial(entry.get())) return entry.get();
  const Material* source = entry.get();
  if (source == nullptr) {
    Log::Error("Renderer on " + gameObject()->GetName() + " has no material in slot " + std::to_string(slot) +
                   "; it gets a copy of the fallback material",
               this);
    source = &fallbackMaterial();
  }
  auto copy = std::make_unique<Material>(*source);
  copy->name = source->name + " (Instance)";
  // The slot must take the pointer before the move below empties copy. The slot is only a handle;
  // _ownMaterials keeps the material alive.
  entry = copy.get();
  _ownMaterials.push_back(std::move(copy));
  return entry.get();
}

Material* Renderer::material() { return OwnCopyOf(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  // At least one, so a renderer without slots still gets a copy of the fallback material.
  const int count = std::max<int>(1, static_cast<int>(sharedMaterials.size()));
  for (int i = 0; i < count; ++i) out.push_back(OwnCopyOf(i));
  return out;
}

}  // namespace engine

/*
 * Clones a material and puts the clone into the slots that held the original, in the renderers
 * found from the root object. A MaterialCopies component on that object owns the clone, so the raw
 * pointers handed out are good only while that component lives.
 */
#include "presentation/materials/MaterialInstantiator.h"

#include "engine/render/Renderer.h"

Material* MaterialCopies::Keep(std::unique_ptr<Material> material) {
  _copies.push_back(std::move(material));
  // Growth of the vector moves the unique_ptrs, not the materials they own, so pointers returned
  // earlier still hold.
  return _copies.back().get();
}

void MaterialInstantiator::Awake() {
  instantiatedMaterial = InstantiateMaterial(transform(), materialToSearchFor.get());
}

Material* MaterialInstantiator::InstantiateMaterial(Transform* root, Material* material) {
  if (root == nullptr || material == nullptr) return nullptr;
  GameObject* holder = root->gameObject();
  // Repeated calls on the same object share one keeper.
  MaterialCopies* copies = holder->GetComponent<MaterialCopies>();
  if (copies == nullptr) copies = holder->AddComponent<MaterialCopies>();
  auto made = std::make_unique<Material>(*material);
  made->name = material->name + "_MaterialInstantiator";
  Material* copy = copies->Keep(std::move(made));
  for (Renderer* renderer : holder->GetComponentsInChildren<Renderer>(true)) {
    bool changed = false;
    std::vector<Material*> slots;
    slots.reserve(renderer->sharedMaterials.size());
    for (const Ref<Material>& slot : renderer->sharedMaterials) {
      const bool match = slot.get() == material;
      changed = changed || match;
      // The whole slot list is replaced below, so slots that don't match are carried over
      // unchanged.
      slots.push_back(match ? copy : slot.get());
    }
    if (changed) renderer->SetSharedMaterials(slots);
  }
  return copy;
}

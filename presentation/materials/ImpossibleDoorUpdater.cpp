/*
 * Start clones the listed materials and swaps the clones into the renderers under
 * transformToSearch; from then on LateUpdate rewrites both planes into the clones each frame.
 * _copies owns the clones and runs parallel to materials, which is how a slot's material finds its
 * clone.
 */
#include "presentation/materials/ImpossibleDoorUpdater.h"

#include "engine/render/Renderer.h"

void ImpossibleDoorUpdater::Start() {
  _copies.clear();
  for (const Ref<Material>& handle : materials) {
    const Material* material = handle.get();
    if (material == nullptr) {
      // The null entry holds the place, so that index i means the same material in both lists.
      _copies.push_back(nullptr);
      continue;
    }
    auto copy = std::make_unique<Material>(*material);
    copy->name = material->name + "_Instantiated";
    _copies.push_back(std::move(copy));
  }
  if (Transform* root = transformToSearch.get()) {
    for (Renderer* renderer : root->gameObject()->GetComponentsInChildren<Renderer>(true)) {
      bool changed = false;
      std::vector<Material*> slots;
      for (const Ref<Material>& slot : renderer->sharedMaterials) {
        Material* in = slot.get();
        for (std::size_t i = 0; i < materials.size(); ++i) {
          if (in != nullptr && in == materials[i].get() && _copies[i]) {
            in = _copies[i].get();
            changed = true;
            // The first match wins, so a material listed twice uses its first clone.
            break;
          }
        }
        slots.push_back(in);
      }
      if (changed) renderer->SetSharedMaterials(slots);
    }
  }
  // With unit directions, the dot product in LateUpdate is a true distance from the origin along
  // the direction.
  directionA = directionA.normalized();
  directionB = directionB.normalized();
  Write(Vector4(directionA.x, directionA.y, directionA.z, 0.0f), Vector4(directionB.x, directionB.y, directionB.z, 0.0f));
}

void ImpossibleDoorUpdater::LateUpdate() {
  // An up direction with its pivot at height 3 gives (0, 1, 0, 3); without a pivot the plane
  // passes through the origin.
  auto plane = [](const Vector3& direction, const Ref<Transform>& pivot) {
    const Vector3 at = pivot.get() != nullptr ? pivot.get()->position() : Vector3::zero;
    return Vector4(direction.x, direction.y, direction.z, Vector3::Dot(direction, at));
  };
  Write(plane(directionA, pivotA), plane(directionB, pivotB));
}

void ImpossibleDoorUpdater::Write(const Vector4& plane0, const Vector4& plane1) {
  for (const std::unique_ptr<Material>& copy : _copies) {
    if (!copy) continue;
    copy->SetVector("_Plane0", plane0);
    copy->SetVector("_Plane1", plane1);
  }
}

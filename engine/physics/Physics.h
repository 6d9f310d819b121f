#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger = false;
  // Where the ray enters the collider, in world units along the ray; false when it misses.
  virtual bool RaycastCollider(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;
  virtual Bounds bounds() const = 0;
};

// A box in its object's local space (scaled and turned with it).
class BoxCollider final : public Collider {
 public:
  Vector3 center = Vector3::zero;
  Vector3 size = Vector3::one;

  bool RaycastCollider(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
  Bounds bounds() const override;
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  Transform* transform() const;
};

// Named layers; a mask has bit n set for layer n.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unnamed
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
};

class Physics {
 public:
  static constexpr float Infinity = 3.4028235e38f;
  static constexpr int AllLayers = -1;

  // Fills the buffer with hits of enabled colliders on active objects whose layer is in the mask, nearest
  // first; returns how many were written. totalHits, when given, receives how many there were in all.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                             int layerMask = AllLayers, int* totalHits = nullptr);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
};

}  // namespace engine

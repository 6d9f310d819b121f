#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/scene/Runtime.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool BoxCollider::RaycastCollider(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
  // Into the box's local space, where it is axis-aligned; distances are measured back in the world.
  const Transform* t = transform();
  const Vector3 origin = t->InverseTransformPoint(ray.origin);
  const Vector3 direction = t->InverseTransformVector(ray.direction);
  const Vector3 half = size * 0.5f;
  const Vector3 lo = center - half, hi = center + half;
  float tMin = -Physics::Infinity, tMax = Physics::Infinity;
  int axisHit = -1;
  float signHit = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = direction[axis];
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    float sign = -1.0f;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > tMin) {
      tMin = t0;
      axisHit = axis;
      signHit = sign;
    }
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return false;
  }
  if (tMax < 0.0f) return false;
  // A ray starting inside reports no hit, as solid colliders do.
  if (tMin < 0.0f) return false;
  const Vector3 localHit = origin + direction * tMin;
  const Vector3 worldHit = t->TransformPoint(localHit);
  distance = Vector3::Distance(ray.origin, worldHit);
  if (distance > maxDistance) return false;
  Vector3 localNormal = Vector3::zero;
  if (axisHit >= 0) localNormal[axisHit] = signHit;
  normal = t->TransformDirection(localNormal).normalized();
  return true;
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const Vector3 half = size * 0.5f;
  Bounds b(t->TransformPoint(center), Vector3::zero);
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local(center.x + ((corner & 1) ? half.x : -half.x), center.y + ((corner & 2) ? half.y : -half.y),
                        center.z + ((corner & 4) ? half.z : -half.z));
    b.Encapsulate(t->TransformPoint(local));
  }
  return b;
}

namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             int* totalHits) {
  // Nearest-first insertion into the caller's buffer: no allocation per cast.
  int written = 0, total = 0;
  static std::vector<Transform*> stack;  // kept between casts so a cast allocates nothing
  Runtime& runtime = Runtime::Current();
  runtime.VisitLoadedScenes([&](Scene* scene) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      stack.clear();
      stack.push_back(root->transform());
      while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        GameObject* go = at->gameObject();
        if (!go->activeSelf()) continue;
        for (Transform* child : at->children()) stack.push_back(child);
        if (((layerMask >> go->layer) & 1) == 0) continue;
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
          auto* collider = dynamic_cast<Collider*>(go->componentAt(i));
          if (collider == nullptr || !collider->IsAlive() || !collider->enabled()) continue;
          float distance = 0.0f;
          Vector3 normal;
          if (!collider->RaycastCollider(ray, maxDistance, distance, normal)) continue;
          ++total;
          RaycastHit hit{ray.GetPoint(distance), normal, distance, collider};
          int at2 = written;
          while (at2 > 0 && results[static_cast<std::size_t>(at2 - 1)].distance > distance) --at2;
          if (at2 >= static_cast<int>(results.size())) continue;
          const int last = std::min(written, static_cast<int>(results.size()) - 1);
          for (int k = last; k > at2; --k) results[static_cast<std::size_t>(k)] = results[static_cast<std::size_t>(k - 1)];
          results[static_cast<std::size_t>(at2)] = hit;
          written = std::min(written + 1, static_cast<int>(results.size()));
        }
      }
    }
    return false;
  });
  if (totalHits != nullptr) *totalHits = total;
  return written;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return RaycastNonAlloc(ray, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask) > 0;
}

}  // namespace engine

/*
 * Builds an object's scene path by climbing to the root and joining the names in reverse.
 */
#include "core/save/SaveData.h"

#include <vector>

std::string SaveData::GetObjectPath(const GameObject* sceneObject) {
  if (sceneObject == nullptr) return {};
  std::vector<const Transform*> chain;
  for (const Transform* at = sceneObject->transform(); at != nullptr; at = at->parent()) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // No slash before the root: Door under Level gives "Level/Door".
    if (it != chain.rbegin()) path += '/';
    path += (*it)->gameObject()->name;
  }
  return path;
}

/*
 * Builds readable scene paths by climbing the parent chain and joining the names from the root
 * down.
 */
#include "core/save/StaticIDBehaviour.h"

#include <vector>

const std::string& StaticIDBehaviour::scenePathToComponent() {
  // Empty means not yet computed; the bracketed suffix keeps a computed path from being empty.
  if (_scenePathToComponent.empty())
    _scenePathToComponent = GetTransformScenePath(transform(), false) + " (" + gameObject()->name + ")";
  return _scenePathToComponent;
}

std::string StaticIDBehaviour::GetTransformScenePath(const Transform* transform, bool includeSceneName) {
  std::vector<std::string> parts;
  // Starts at the parent, so the transform's own name is left out.
  for (const Transform* at = transform ? transform->parent() : nullptr; at != nullptr; at = at->parent())
    parts.push_back(at->gameObject()->name);
  if (includeSceneName) {
    Scene* scene = Runtime::Current().activeScene();
    parts.push_back(scene ? scene->name() : std::string());
  }
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it != parts.rbegin()) path += '/';
    path += *it;
  }
  return path;
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// A loaded scene: owns its objects; roots are kept in order.
class Scene {
 public:
  Scene(std::string name, std::string path, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  int buildIndex() const { return _buildIndex; }
  bool isLoaded() const { return _loaded; }

  GameObject* CreateGameObject(std::string name = "GameObject");
  const std::vector<GameObject*>& GetRootGameObjects() const { return _roots; }
  int rootCount() const { return static_cast<int>(_roots.size()); }

  // Every T in the scene: roots in order, each depth-first.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (GameObject* root : _roots) root->GetComponentsInChildren(out, includeInactive);
  }

 private:
  friend class Runtime;
  friend class Transform;
  friend class GameObject;
  std::string _name;
  std::string _path;
  int _buildIndex;
  bool _loaded = true;
  bool _killingRoots = false;  // every root is being destroyed (unload, reset)
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<GameObject*> _roots;
};

}  // namespace engine

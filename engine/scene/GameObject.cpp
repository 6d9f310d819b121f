/*
 * Creates and finds scene objects, and tells the Runtime when their effective active state
 * changes. An object counts as active when it and its ancestors have their own flag set, so that
 * state is worked out on demand by walking up the parents.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
  Runtime& runtime = Runtime::Current();
  if (scene == nullptr) scene = runtime.activeScene();
  if (scene == nullptr) scene = runtime.CreateScene("Untitled");
  return scene->CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
  for (Scene* scene : Runtime::Current().loadedScenes()) {
    std::vector<Transform*> stack;
    // Roots and children are pushed in reverse so that they pop in their listed order, parents
    // before children.
    for (auto it = scene->GetRootGameObjects().rbegin(); it != scene->GetRootGameObjects().rend(); ++it)
      stack.push_back((*it)->transform());
    while (!stack.empty()) {
      Transform* at = stack.back();
      stack.pop_back();
      GameObject* object = at->gameObject();
      // Skipping here also prunes the subtree, so testing the object's own flag is enough.
      if (!object->activeSelf() || !object->IsAlive()) continue;
      if (object->name == name) return object;
      const auto& children = at->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  if (_dead) return false;
  for (const Transform* at = _transform; at != nullptr; at = at->parent())
    if (!at->gameObject()->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _dead) return;
  const bool wasActive = activeInHierarchy();
  _activeSelf = active;
  const bool nowActive = activeInHierarchy();
  // Under an inactive parent both values are false, so the flag changes without any callback.
  if (wasActive == nowActive) return;
  if (nowActive)
    Runtime::Current().OnHierarchyActivated(this);
  else
    Runtime::Current().OnHierarchyDeactivated(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner must be set before Register and Wake, because Awake may run inside this call and use
  // it.
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  Runtime& runtime = Runtime::Current();
  runtime.Register(raw);
  if (activeInHierarchy()) runtime.Wake(raw);
  return raw;
}

}  // namespace engine

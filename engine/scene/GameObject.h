#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, an active flag, a layer and tag, a transform and its components, which it owns.
class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Created in the given scene, or the active one.
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // The first active object of that name in the loaded scenes.
  static GameObject* Find(std::string_view name);

  std::string GetName() const override { return name; }
  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view other) const { return tag == other; }

  // Awake runs inside the call when the object is active (OnEnable too when the component is enabled).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // For factories that build a component by type name.
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (!c->_dead)
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }
  // Only a component whose dynamic type is exactly T.
  template <class T>
  T* GetComponentExact() const {
    for (const auto& c : _components) {
      const Component& component = *c;  // typeid of a plain reference: no call inside the operand
      if (!c->_dead && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (!c->_dead)
        if (auto* found = dynamic_cast<T*>(c.get())) out.push_back(found);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Self first, then children depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : _transform->children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (_dead || (!includeInactive && !activeInHierarchy())) return;
    GetComponents(out);
    for (Transform* child : _transform->children())
      child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Self first, then each ancestor.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* at = this; at != nullptr;
         at = at->_transform->parent() ? at->_transform->parent()->gameObject() : nullptr) {
      if (!includeInactive && !at->activeInHierarchy()) continue;
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  std::size_t componentCount() const { return _components.size(); }
  Component* componentAt(std::size_t index) const { return _components[index].get(); }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;
  GameObject() = default;
  Component* Attach(std::unique_ptr<Component> component);

  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  bool _activeSelf = true;
  bool _dead = false;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/services/Service.h"

// Per component type, the components that registered themselves, so nothing searches the scene each frame.
// Lists hold weak handles: a destroyed component is skipped by every view and pruned on the next change.
class ComponentRegisterService : public Service<ComponentRegisterService> {
 public:
  struct IList {
    virtual ~IList() = default;
    virtual void Add(Object* item) = 0;
    virtual void Remove(Object* item) = 0;
  };

  template <class T>
  class InternalList final : public IList {
   public:
    void Add(Object* item) override { Add(dynamic_cast<T*>(item)); }
    void Remove(Object* item) override { Remove(dynamic_cast<T*>(item)); }
    void Add(T* item) {
      Prune();
      if (item != nullptr) _items.emplace_back(item);
    }
    void Remove(T* item) {
      Prune();
      for (auto it = _items.begin(); it != _items.end(); ++it)
        if (it->get() == item) {
          _items.erase(it);
          return;
        }
    }
    const std::vector<Ref<T>>& items() const { return _items; }

   private:
    void Prune() {
      std::erase_if(_items, [](const Ref<T>& ref) { return ref.get() == nullptr; });
    }
    std::vector<Ref<T>> _items;
  };

  // A read-only, live view: components registered later appear in it; destroyed ones never do.
  template <class T>
  class View {
   public:
    explicit View(std::shared_ptr<InternalList<T>> list) : _list(std::move(list)) {}

    class Iterator {
     public:
      using It = typename std::vector<Ref<T>>::const_iterator;
      Iterator(It at, It end) : _at(at), _end(end) { Skip(); }
      T* operator*() const { return _at->get(); }
      Iterator& operator++() {
        ++_at;
        Skip();
        return *this;
      }
      bool operator==(const Iterator& other) const { return _at == other._at; }

     private:
      void Skip() {
        while (_at != _end && _at->get() == nullptr) ++_at;
      }
      It _at, _end;
    };

    Iterator begin() const { return Iterator(_list->items().begin(), _list->items().end()); }
    Iterator end() const { return Iterator(_list->items().end(), _list->items().end()); }
    std::size_t Count() const {
      std::size_t n = 0;
      for (auto it = begin(); it != end(); ++it) ++n;
      return n;
    }
    std::vector<T*> ToVector() const {
      std::vector<T*> out;
      for (T* item : *this) out.push_back(item);
      return out;
    }

   private:
    std::shared_ptr<InternalList<T>> _list;
  };

  // Returns the slot as it is, without the missing-service log.
  static ComponentRegisterService* Instance() { return Slot(); }

  // Appends with no duplicate test: registering twice lists a component twice.
  template <class T>
  void RegisterComponent(T* comp) {
    ListFor<T>()->Add(comp);
  }
  // Removes the first occurrence, when a list exists for T.
  template <class T>
  void UnregisterComponent(T* comp) {
    auto it = typeToActiveComponents.find(typeid(T));
    if (it != typeToActiveComponents.end()) static_cast<InternalList<T>*>(it->second.get())->Remove(comp);
  }
  template <class T>
  View<T> GetComponentsForType() {
    return View<T>(ListFor<T>());
  }

 private:
  template <class T>
  std::shared_ptr<InternalList<T>> ListFor() {
    auto& slot = typeToActiveComponents[typeid(T)];
    if (!slot) slot = std::make_shared<InternalList<T>>();
    return std::static_pointer_cast<InternalList<T>>(slot);
  }

  std::unordered_map<std::type_index, std::shared_ptr<IList>> typeToActiveComponents;
};

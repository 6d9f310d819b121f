#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/services/Service.h"

// Per interface, the scene's components implementing it, collected once when the service wakes.
// Lists hold weak handles; readers skip entries whose component is gone.
class InterfaceCollectorService : public Service<InterfaceCollectorService> {
 public:
  template <class I>
  class InterfaceList {
   public:
    // Adds unless already listed.
    void Add(I* item) {
      if (item == nullptr) return;
      for (const Ref<I>& ref : _items)
        if (ref.get() == item) return;
      _items.emplace_back(item);
    }
    bool Contains(const I* item) const {
      for (const Ref<I>& ref : _items)
        if (ref.get() == item) return true;
      return false;
    }
    // Live entries in order; destroyed ones are left out.
    std::vector<I*> Live() const {
      std::vector<I*> out;
      for (const Ref<I>& ref : _items)
        if (I* item = ref.get()) out.push_back(item);
      return out;
    }
    template <class Fn>
    void ForEachLive(Fn&& fn) const {
      for (std::size_t i = 0; i < _items.size(); ++i)
        if (I* item = _items[i].get()) fn(item);
    }
    std::size_t size() const { return _items.size(); }

   private:
    std::vector<Ref<I>> _items;
  };

  // Declares an interface that the service collects (done once beside the interface's definition).
  template <class I>
  static bool CollectInterface() {
    Collectors().push_back(Collector{typeid(I), [](const std::vector<Ref<Component>>& all) {
                                       auto list = std::make_shared<InterfaceList<I>>();
                                       for (const Ref<Component>& ref : all)
                                         if (auto* item = dynamic_cast<I*>(ref.get())) list->Add(item);
                                       return std::static_pointer_cast<void>(list);
                                     }});
    return true;
  }

  void OnAfterDeserialize() override;
  void Awake() override;

  void RegisterInterfaces();
  // The stored list itself (callers add to it); for an interface that is not collected, a new empty list
  // that is not stored.
  template <class I>
  std::shared_ptr<InterfaceList<I>> GetListOfBehavioursForInterface() {
    auto it = listPerInterface.find(typeid(I));
    if (it == listPerInterface.end()) return std::make_shared<InterfaceList<I>>();
    return std::static_pointer_cast<InterfaceList<I>>(it->second);
  }
  template <class I>
  void RegisterInterface(I* component) {
    auto it = listPerInterface.find(typeid(I));
    if (it != listPerInterface.end()) std::static_pointer_cast<InterfaceList<I>>(it->second)->Add(component);
  }

  const std::vector<Ref<Component>>& allSceneBehaviours() const { return _allSceneBehaviours; }

 private:
  struct Collector {
    std::type_index type;
    std::function<std::shared_ptr<void>(const std::vector<Ref<Component>>&)> build;
  };
  static std::vector<Collector>& Collectors();

  std::vector<Ref<Component>> _allSceneBehaviours;
  std::unordered_map<std::type_index, std::shared_ptr<void>> listPerInterface;
};

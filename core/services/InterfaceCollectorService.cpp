/*
 * Gathers the scene's components once, then has each declared collector filter them into its
 * interface's list.
 */
#include "core/services/InterfaceCollectorService.h"

std::vector<InterfaceCollectorService::Collector>& InterfaceCollectorService::Collectors() {
  static std::vector<Collector> collectors;
  return collectors;
}

void InterfaceCollectorService::OnAfterDeserialize() {
  SetSlot(this);
  RegisterInterfaces();
}

void InterfaceCollectorService::Awake() {
  Service::Awake();
  for (Component* component : FindObjectsOfType<Component>())
    if (dynamic_cast<Transform*>(component) == nullptr) _allSceneBehaviours.emplace_back(component);
  RegisterInterfaces();
}

void InterfaceCollectorService::RegisterInterfaces() {
  // Rebuilds from _allSceneBehaviours alone: entries added through RegisterInterface are dropped,
  // and lists handed out earlier are no longer the stored ones.
  listPerInterface.clear();
  for (const Collector& collector : Collectors()) listPerInterface[collector.type] = collector.build(_allSceneBehaviours);
}

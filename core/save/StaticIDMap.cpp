/*
 * Holds one table for the whole process; an entry stays until it is deregistered or the table is
 * cleared.
 */
#include "core/save/StaticIDMap.h"

#include "core/logging/D.h"

std::unordered_map<std::string, int>& StaticIDMap::Table() {
  // Built on the first call, so it exists even for callers that run during static initialisation.
  static std::unordered_map<std::string, int> staticIdToInstanceId;
  return staticIdToInstanceId;
}

bool StaticIDMap::Register(const std::string& id, int instanceId) {
  // emplace leaves an existing entry untouched, so the first registration wins.
  if (!Table().emplace(id, instanceId).second) {
    D::Error("StaticIDMap", "Static id already registered:", id);
    return false;
  }
  return true;
}

void StaticIDMap::Deregister(const std::string& id) { Table().erase(id); }

bool StaticIDMap::ContainsStaticId(const std::string& id) { return Table().contains(id); }

int StaticIDMap::GetInstanceId(const std::string& id) {
  auto it = Table().find(id);
  if (it != Table().end()) return it->second;
  D::Error("StaticIDMap", "Static id not registered:", id);
  return 0;
}

void StaticIDMap::Clear() { Table().clear(); }

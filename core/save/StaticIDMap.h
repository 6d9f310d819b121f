#pragma once

#include <string>
#include <unordered_map>

// Process-wide table from static id to instance id.
class StaticIDMap {
 public:
  // A second registration of one id is refused (returns false).
  static bool Register(const std::string& id, int instanceId);
  static void Deregister(const std::string& id);
  static bool ContainsStaticId(const std::string& id);
  // 0 for an id that was never registered.
  static int GetInstanceId(const std::string& id);
  static void Clear();

 private:
  static std::unordered_map<std::string, int>& Table();
};

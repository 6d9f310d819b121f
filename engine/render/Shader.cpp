/*
 * Interns shaders and property names in two static tables, so the same name leads to the same
 * pointer or id. Both tables fill on first lookup and nothing here removes an entry. A property's
 * id is its position in the names deque.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct ShaderTable {
  // Held by pointer, so a Shader keeps its address when the map rehashes.
  std::unordered_map<std::string, std::unique_ptr<Shader>> byName;
};

ShaderTable& Shaders() {
  static ShaderTable table;
  return table;
}

// Names live in a deque so references handed out stay valid as the table grows.
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  // The empty string at index 0 makes ids start at 1 and is what PropertyName returns for an
  // unknown id.
  std::deque<std::string> names{std::string()};
};

PropertyTable& Properties() {
  static PropertyTable table;
  return table;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  if (name.empty()) {
    Log::Error("Shader::Find: a shader needs a name");
    return nullptr;
  }
  auto& byName = Shaders().byName;
  const std::string key(name);
  auto it = byName.find(key);
  if (it == byName.end()) it = byName.emplace(key, std::make_unique<Shader>(key)).first;
  return it->second.get();
}

const Shader* Shader::Default() {
  static const Shader* shader = Find("Standard");
  return shader;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyTable& table = Properties();
  const std::string key(name);
  if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
  // Read before push_back: with two names after the empty one the size is 3, which is the new
  // name's index.
  const int id = static_cast<int>(table.names.size());
  table.names.push_back(key);
  table.ids.emplace(key, id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  const PropertyTable& table = Properties();
  if (id <= 0 || id >= static_cast<int>(table.names.size())) return table.names.front();
  return table.names[static_cast<std::size_t>(id)];
}

}  // namespace engine

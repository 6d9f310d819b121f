#pragma once

#include <string>
#include <string_view>

namespace engine {

// A shader by name. The software renderer has one shading model for every shader; materials choose its
// options through keywords and properties (see MaterialOptions.h). Shaders are interned: one object per name
// for the whole run, so pointers compare like names.
class Shader {
 public:
  const std::string& name() const { return _name; }

  // The shader with that name, made on first use; none (logged) for an empty name.
  static const Shader* Find(std::string_view name);
  // The shader materials fall back to when theirs is missing.
  static const Shader* Default();

  // Stable ids for property names: the same name gives the same id for the whole run, ids start at 1.
  static int PropertyToID(std::string_view name);
  // The name an id was made for; empty for an unknown id.
  static const std::string& PropertyName(int id);

  explicit Shader(std::string name) : _name(std::move(name)) {}

 private:
  std::string _name;
};

}  // namespace engine

/*
 * Turns a type's mangled name into a short dotted label. The demangled text, or the raw name when
 * demangling fails, is copied once from left to right.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  &std::free);
  const std::string_view full = status == 0 && raw ? std::string_view(raw.get()) : std::string_view(type.name());
  // Built in one pass (no in-place replace): drops the engine's and anonymous namespaces, "::" becomes ".".
  static constexpr std::string_view kDropped[] = {"(anonymous namespace)::", "engine::"};
  std::string name;
  name.reserve(full.size());
  for (std::size_t i = 0; i < full.size();) {
    bool dropped = false;
    // Tested at each position, not just the start, so template arguments are shortened too:
    // engine::Box<engine::Item> becomes Box<Item>.
    for (std::string_view noise : kDropped)
      if (full.substr(i, noise.size()) == noise) {
        i += noise.size();
        dropped = true;
        break;
      }
    if (dropped) continue;
    if (full.substr(i, 2) == "::") {
      name += '.';
      i += 2;
      continue;
    }
    name += full[i++];
  }
  return name;
}

}  // namespace engine

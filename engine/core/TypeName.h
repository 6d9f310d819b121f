#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable name of a type, namespaces joined with "." (e.g. "GameLogic.Sequencer").
std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledTypeName(typeid(T));
}

template <class T>
std::string TypeNameOf(const T& value) {
  return DemangledTypeName(typeid(value));
}

}  // namespace engine

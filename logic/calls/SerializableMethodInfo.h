#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "logic/calls/SerializableType.h"

namespace engine {
struct MethodInfo;
struct TypeInfo;
}  // namespace engine

namespace GameLogic {

// The stored description of an operation: its declaring type, name, parameter types and lookup flags.
struct SerializableMethodInfo {
  // Lookup flags, as stored.
  static constexpr int INSTANCE = 4;
  static constexpr int STATIC = 8;
  static constexpr int PUBLIC = 16;
  static constexpr int NON_PUBLIC = 32;

  const engine::MethodInfo* methodInfo = nullptr;  // not stored
  SerializableType type;
  std::string methodName;
  std::vector<SerializableType> parameters;  // empty for an operation without parameters
  int flags = 0;

  // The operation to describe; none forgets it.
  void SetMethod(const engine::MethodInfo* method);

  // Before storing: records the operation's declaring type, name, flags and parameter types, when one is set.
  void OnBeforeSerialize();
  // After loading: looks the operation up by name and flags, with the recorded parameter types when there are
  // any. Only public operations are registered, so a non-public one is never found.
  void OnAfterDeserialize();
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(SerializableMethodInfo, (), (type, methodName, parameters, flags))
}  // namespace GameLogic

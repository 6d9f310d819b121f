#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "logic/calls/ParameterValue.h"

namespace engine {
struct MethodInfo;
}

namespace GameLogic {

// A stored call: a component, the name of one of its registered operations and one argument per parameter.
// Resolved once per loaded scene; an operation that has since gained trailing parameters with defaults is
// still found, and the missing arguments are appended holding those defaults.
struct MethodSerializer {
  std::string methodName;
  std::vector<ParameterValue> methodParams;
  Ref<Component> component;

  // Resolves first; none when no operation fits.
  const MethodInfo* targetMethod();
  const std::vector<Value>& parameterObjects() const { return _parameterObjects; }
  int numParameters() const { return static_cast<int>(methodParams.size()); }

  // False when no operation of that name takes the stored leading parameter types. True at once when it
  // has already run since the scene loaded, and true without resolving anything when there is no component.
  bool ValidateAndFixMethodInfo();
  // Makes the argument values from the stored entries, once.
  void SetParameterObjects();

 private:
  const MethodInfo* _targetMethod = nullptr;
  std::vector<Value> _parameterObjects;
  bool _hasFixedMethodInfo = false;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(MethodSerializer, (), (methodName, methodParams, component))
}  // namespace GameLogic

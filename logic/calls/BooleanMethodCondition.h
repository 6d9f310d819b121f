#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

namespace GameLogic {

// A boolean operation or property without parameters of a named component on a scene object.
struct BooleanMethodInfo {
  Ref<GameObject> sceneObject;
  std::string componentName;
  std::string methodName;

  BooleanMethodInfo() = default;
  BooleanMethodInfo(Ref<GameObject> object, std::string component, std::string method)
      : sceneObject(std::move(object)), componentName(std::move(component)), methodName(std::move(method)) {}

  // False, without a log, when the object, component or operation cannot be found. The context is ignored.
  bool Invoke(const std::string& context);
};

struct BooleanMethodCondition {
  enum class TrueOrFalse { True = 0, False = 1 };
  BooleanMethodInfo variable;
  TrueOrFalse variableIs = TrueOrFalse::True;

  bool Evaluate(const std::string& context) {
    const bool value = variable.Invoke(context);
    return variableIs == TrueOrFalse::True ? value : !value;
  }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(BooleanMethodInfo, (), (sceneObject, componentName, methodName))
BOOST_DESCRIBE_ENUM(BooleanMethodCondition::TrueOrFalse, True, False)
BOOST_DESCRIBE_STRUCT(BooleanMethodCondition, (), (variable, variableIs))
}  // namespace GameLogic

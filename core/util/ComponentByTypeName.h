#pragma once

#include <string_view>

#include "core/Prelude.h"

// Reaches a component of a higher subsystem by its stored type name and an operation by its stored name, as
// stored calls do, so a lower floor can hand over to a screen without including it.
namespace ComponentByTypeName {

// The first active component registered under that name (or a kind derived from it) in the loaded scenes.
Component* Find(std::string_view typeName);
// Calls the operation (without arguments) on it; false, logged under the category, when there is none.
bool Call(std::string_view typeName, std::string_view operation, const char* category);

}  // namespace ComponentByTypeName

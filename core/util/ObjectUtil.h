#pragma once

#include <vector>

#include "core/Prelude.h"

namespace ObjectUtil {

// Every T of the active scene, inactive objects and disabled components included: roots in scene order,
// each depth-first. A new list on every call.
template <class T>
std::vector<T*> FindObjectsOfTypeIncludingInactive() {
  std::vector<T*> found;
  if (Scene* scene = Runtime::Current().activeScene()) scene->FindObjectsOfType(found, true);
  return found;
}

}  // namespace ObjectUtil

#pragma once

#include "core/Prelude.h"

// Base of walkable faces and their edges: a point in the world.
class Locator {
 public:
  Vector3 worldPosition;

  virtual ~Locator() = default;
};

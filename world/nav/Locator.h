#pragma once

#include "core/Prelude.h"
#include "core/util/Stamped.h"

// Base of walkable faces and their edges: a point in the world.
class Locator {
 public:
  // Stamped: a path search keeps copies of the faces' positions and must learn of every change.
  Stamped<Vector3> worldPosition;

  virtual ~Locator() = default;
};

#pragma once

#include "core/Prelude.h"
#include "world/nav/NavStampedGroups.h"

// Base of walkable faces and their edges: a point in the world.
class Locator {
 public:
  // Stamped: a path search keeps copies of the faces' positions and must learn of every change.
  Stamped<Vector3, NavPlaceChanges> worldPosition;

  virtual ~Locator() = default;
};

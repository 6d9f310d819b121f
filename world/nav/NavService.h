#pragma once

#include "core/services/Service.h"

// The level's navigation service.
class NavService : public Service<NavService> {
 public:
  // Rebuilds the edge links from the geometry moved this frame.
  virtual void FinalUpdate() {}

  static NavService* Peek() { return Slot(); }
};

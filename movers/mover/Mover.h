#pragma once

#include "core/Prelude.h"

// A translating or rotating level piece the player drags.
class Mover : public Component {
 public:
  // Told after navigation has relinked, once per frame.
  virtual void FinalUpdate() {}
};

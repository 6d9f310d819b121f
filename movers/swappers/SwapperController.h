#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"

class Magnet;

// Owns the magnets of one loose block and drives them each frame: the block rides whichever magnet holds,
// and free magnets search only while none holds.
class SwapperController : public Component {
 public:
  std::vector<Ref<Magnet>> magnets;  // else the magnets of its object and children, in hierarchy order

  void Start() override;
  void Update() override;
  // Takes over another block: its plain magnets join this one (re-parented here), its fuse magnets and
  // its controller go, and its object becomes a child of this one.
  void Fuse(SwapperController* otherController);
};

BOOST_DESCRIBE_STRUCT(SwapperController, (), (magnets))

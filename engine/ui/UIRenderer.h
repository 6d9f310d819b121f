#pragma once

#include <cstdint>

#include "engine/ui/UIPainter.h"

namespace engine {

class RenderTexture;

// The interface pass: after the world is drawn, every canvas is drawn over the frame's colour, blended. It
// reads only the colour buffer, so it stays a pass of its own beside the world renderer.
class UIRenderer {
 public:
  struct Stats {
    int graphics = 0;
    std::uint64_t pixels = 0;
  };

  void Render(RenderTexture& target);
  const Stats& stats() const { return _stats; }

 private:
  UIPainter _painter;
  Stats _stats;
};

}  // namespace engine

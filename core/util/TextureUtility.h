#pragma once

#include <memory>

#include "core/Prelude.h"
#include "engine/render/Texture2D.h"

namespace Keelset {

class TextureUtility {
 public:
  // A width x width picture of a filled circle in the colour on transparent black (the developer tools'
  // on-screen cursor).
  static std::unique_ptr<Texture2D> CreateCircleTexture(int width, const Color& colour);
};

}  // namespace Keelset

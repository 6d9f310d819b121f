#include "core/util/TextureUtility.h"

namespace Keelset {

std::unique_ptr<Texture2D> TextureUtility::CreateCircleTexture(int width, const Color& colour) {
  auto texture = std::make_unique<Texture2D>(width, width);
  // Whole-pixel arithmetic, as the cursor has always been drawn: the centre is the pixel at width / 2.
  const int half = width / 2;
  const Color clear(0.0f, 0.0f, 0.0f, 0.0f);
  for (int row = 0; row < width; ++row)
    for (int column = 0; column < width; ++column) {
      const int dr = half - row;
      const int dc = half - column;
      texture->SetPixel(column, row, dr * dr + dc * dc < half * half ? colour : clear);
    }
  texture->Apply();
  return texture;
}

}  // namespace Keelset

/*
 * Makes sprites and turns their texel rectangle into a world size and texture coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = texture;
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Vector2 Sprite::size() const {
  // The negated test sends NaN here too, so the division never sees it.
  if (!(pixelsPerUnit > 0.0f)) return {0.0f, 0.0f};
  return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

std::array<Vector2, 4> Sprite::uv() const {
  const Texture2D* tex = texture.get();
  const float w = tex ? static_cast<float>(tex->width()) : 1.0f;
  const float h = tex ? static_cast<float>(tex->height()) : 1.0f;
  // In a 128 texel wide texture, a rect from x 32 to 64 gives 0.25 and 0.5; without a texture the
  // divisor is 1 and texel numbers come out unscaled.
  const float x0 = rect.xMin() / w, x1 = rect.xMax() / w, y0 = rect.yMin() / h, y1 = rect.yMax() / h;
  return {Vector2(x0, y1), Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1)};
}

}  // namespace engine

#pragma once

#include <array>
#include <memory>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture shown as a quad. Data form:
//   {"type": "Sprite", "texture": {"asset": "Textures/Tiles"}, "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
//    "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": 100}
class Sprite final : public Asset {
 public:
  Ref<Texture2D> texture;
  Rect rect;                        // texels, from the texture's lower-left corner
  Vector2 pivot{0.5f, 0.5f};        // 0..1 across the rect; the quad's origin
  float pixelsPerUnit = 100.0f;     // texels per world unit

  static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  const Rect& textureRect() const { return rect; }
  // World-unit size of the quad (zero for a rect without size or a non-positive pixelsPerUnit).
  Vector2 size() const;
  // Texture coordinates of the corners: upper-left, lower-left, lower-right, upper-right, so [1] and [3] span
  // the rectangle from its minimum to its maximum.
  std::array<Vector2, 4> uv() const;
};

}  // namespace engine

#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a textured quad in its object's x-y plane, seen from both sides, unlit and blended.
// Without a material it uses the default sprite material (transparent queue).
class SpriteRenderer final : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color = Color::white;  // multiplies the texture
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  const Material& fallbackMaterial() const override;
  bool needsMaterial() const override { return false; }

 private:
  void BuildQuad();

  Vector3 _corners[4];
  Vector2 _uvs[4];
};

}  // namespace engine

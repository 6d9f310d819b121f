/*
 * Turns a sprite into a quad of two triangles placed by the object's transform. GetGeometry
 * rebuilds the corners on each call and hands out spans over this renderer's own arrays, so the
 * result holds only until the next call and while the renderer lives. bounds works out the same
 * box from the sprite itself and needs no quad built first.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/render/FallbackMaterial.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Both triangles share the diagonal from upper-left (0) to lower-right (2).
constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
}

void SpriteRenderer::BuildQuad() {
  const Sprite* s = sprite.get();
  const Vector2 size = s ? s->size() : Vector2(0.0f, 0.0f);
  const Vector2 pivot = s ? s->pivot : Vector2(0.5f, 0.5f);
  // Puts the pivot at the object's origin: a width of 2 with pivot 0.25 runs from -0.5 to 1.5.
  float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  // Swapping edges mirrors the image within the same box, as each uv stays with its corner index;
  // bounds can therefore ignore the flips.
  if (flipX) std::swap(x0, x1);
  if (flipY) std::swap(y0, y1);
  // Upper-left, lower-left, lower-right, upper-right, matching Sprite::uv.
  _corners[0] = {x0, y1, 0.0f};
  _corners[1] = {x0, y0, 0.0f};
  _corners[2] = {x1, y0, 0.0f};
  _corners[3] = {x1, y1, 0.0f};
  if (s) {
    const auto uv = s->uv();
    for (int i = 0; i < 4; ++i) _uvs[i] = uv[static_cast<std::size_t>(i)];
  }
}

Bounds SpriteRenderer::bounds() const {
  const Sprite* s = sprite.get();
  const Vector2 size = s ? s->size() : Vector2(0.0f, 0.0f);
  const Vector2 pivot = s ? s->pivot : Vector2(0.5f, 0.5f);
  Bounds local;
  local.SetMinMax(Vector3(-pivot.x * size.x, -pivot.y * size.y, 0.0f),
                  Vector3((1.0f - pivot.x) * size.x, (1.0f - pivot.y) * size.y, 0.0f));
  return TransformBounds(local, transform()->localToWorldMatrix());
}

const Material& SpriteRenderer::fallbackMaterial() const {
  static const Material material = TransparentFallbackMaterial("Sprites/Default", "Sprites-Default");
  return material;
}

bool SpriteRenderer::GetGeometry(int /*slot*/, const RenderView& /*view*/, RenderGeometry& out) {
  const Sprite* s = sprite.get();
  if (s == nullptr || s->texture.get() == nullptr) return false;
  BuildQuad();
  // Starts from the defaults, so nothing an earlier use left in out carries over.
  out = RenderGeometry();
  out.positions = std::span<const Vector3>(_corners, 4);
  out.uvs = std::span<const Vector2>(_uvs, 4);
  out.indices = std::span<const int>(QUAD_INDICES, 6);
  out.localToWorld = transform()->localToWorldMatrix();
  out.lit = false;
  // A single flip reverses the winding of the corners, so visibility must not depend on which side
  // faces the camera.
  out.twoSided = true;
  out.texture = s->texture.get();
  out.tint = color;
  return true;
}

}  // namespace engine

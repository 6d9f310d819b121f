/*
 * Builds quads for a text in the object's local space and hands them to the renderer slot by slot.
 * The count, bounds and geometry queries call Rebuild first, which returns at once unless the
 * text, its settings, the character size or the anchor changed. Colour and transform are not part
 * of that check but are read when asked for, so moving or tinting a text needs no new layout.
 */
#include "engine/text/TextMesh.h"

#include <algorithm>

#include "engine/render/FallbackMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/Transform.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

void TextMesh::Rebuild() {
  TextSettings settings;
  settings.font = font.get();
  settings.style = fontStyle;
  settings.pixelSize = std::max(1, fontSize);
  settings.alignment = static_cast<TextAnchor>(static_cast<int>(alignment));  // upper row: lines only
  settings.wrap = false;
  settings.lineSpacing = lineSpacing;
  if (_built && settings == _builtSettings && text == _builtText && characterSize == _builtCharacterSize &&
      anchor == _builtAnchor)
    return;
  _built = true;
  // Saved before width and height are filled in below, because the fresh settings compared next
  // time have both at 0.
  _builtSettings = settings;
  _builtText = text;
  _builtCharacterSize = characterSize;
  _builtAnchor = anchor;

  // Lay out unwrapped once to learn the block's size, then align the lines within it.
  _layout.Build(text, settings);
  settings.width = _layout.width();
  settings.height = _layout.height();
  _layout.Build(text, settings);

  // Turns layout pixels into local units: with characterSize 1 and pixelSize 32 a pixel is 1/32.
  // Doubling fontSize therefore gives finer glyphs of about the same size.
  const float unit = characterSize / static_cast<float>(settings.pixelSize);
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  // The anchor's point in the block becomes the local origin: 4 is column 1, row 1, the centre,
  // and row 0 is the top edge.
  const float originX = settings.width * 0.5f * static_cast<float>(column);
  const float originY = settings.height * (1.0f - 0.5f * static_cast<float>(row));
  // Pages are emptied but kept, so their buffers can be reused; GetGeometry turns down those left
  // without indices.
  for (Page& page : _pages) {
    page.positions.clear();
    page.uvs.clear();
    page.indices.clear();
  }
  Vector3 lo(0.0f, 0.0f, 0.0f), hi(0.0f, 0.0f, 0.0f);
  bool any = false;
  for (const PlacedGlyph& placed : _layout.glyphs()) {
    const AtlasGlyph& g = *placed.glyph;
    if (static_cast<int>(_pages.size()) <= g.page) _pages.resize(static_cast<std::size_t>(g.page) + 1);
    Page& page = _pages[static_cast<std::size_t>(g.page)];
    page.texture = &placed.atlas->page(g.page);
    const float x0 = (placed.x - originX) * unit, y0 = (placed.y - originY) * unit;
    const float x1 = x0 + static_cast<float>(g.width) * unit, y1 = y0 + static_cast<float>(g.height) * unit;
    const float size = static_cast<float>(GlyphAtlas::PAGE_SIZE);
    const float u0 = static_cast<float>(g.x) / size, v0 = static_cast<float>(g.y) / size;
    const float u1 = static_cast<float>(g.x + g.width) / size, v1 = static_cast<float>(g.y + g.height) / size;
    const int base = static_cast<int>(page.positions.size());
    // Corners run top left, bottom left, bottom right, top right. The second quad has base 4 and
    // triangles 4, 5, 6 and 4, 6, 7.
    page.positions.insert(page.positions.end(), {{x0, y1, 0.0f}, {x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}});
    page.uvs.insert(page.uvs.end(), {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}});
    page.indices.insert(page.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // The first quad replaces the zero box instead of growing it, so the bounds are not stretched
    // to the origin. Without pictures the box stays at zero.
    lo = any ? Vector3::Min(lo, Vector3(x0, y0, 0.0f)) : Vector3(x0, y0, 0.0f);
    hi = any ? Vector3::Max(hi, Vector3(x1, y1, 0.0f)) : Vector3(x1, y1, 0.0f);
    any = true;
  }
  _localBounds.SetMinMax(lo, hi);
}

int TextMesh::quadCount() {
  Rebuild();
  std::size_t quads = 0;
  for (const Page& page : _pages) quads += page.positions.size() / 4;
  return static_cast<int>(quads);
}

Bounds TextMesh::bounds() const {
  const_cast<TextMesh*>(this)->Rebuild();
  return TransformBounds(_localBounds, transform()->localToWorldMatrix());
}

int TextMesh::geometryCount() const {
  const_cast<TextMesh*>(this)->Rebuild();
  // One slot is reported even when there are no pages; GetGeometry then answers false for it.
  return std::max(1, static_cast<int>(_pages.size()));
}

bool TextMesh::GetGeometry(int slot, const RenderView&, RenderGeometry& out) {
  Rebuild();
  if (slot < 0 || slot >= static_cast<int>(_pages.size())) return false;
  const Page& page = _pages[static_cast<std::size_t>(slot)];
  if (page.indices.empty()) return false;
  out = RenderGeometry();
  out.positions = page.positions;
  out.uvs = page.uvs;
  out.indices = page.indices;
  out.localToWorld = transform()->localToWorldMatrix();
  out.lit = false;
  out.twoSided = true;
  out.texture = page.texture;
  out.tint = color;
  return true;
}

const Material& TextMesh::fallbackMaterial() const {
  static const Material material = TransparentFallbackMaterial("Brisel/Uber", "Font Material", true);
  return material;
}

}  // namespace engine

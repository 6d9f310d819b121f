/*
 * Turns a mesh into screen triangles for the interface painter: vertices are scaled, moved to the
 * pivot and given one flat colour. The vertex buffer is a member, so its storage is reused from
 * one draw to the next.
 */
#include "frontend/ui/CanvasMesh.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"

void CanvasMesh::Draw(UIPainter& painter, const UIDrawState& state) {
  const Mesh* shown = mesh.get();
  if (shown == nullptr) return;
  const auto* rect = GetComponent<RectTransform>();
  const Vector2 pivot = rect != nullptr ? rect->pivot : Vector2(0.5f, 0.5f);
  // The mesh's own origin lands here: a rectangle at x 100, 200 wide, with pivot 0.5 puts it at x
  // 200.
  const Vector2 origin(state.rect.x + state.rect.width * pivot.x, state.rect.y + state.rect.height * pivot.y);
  // The graphic's colour as 8 bits per channel, faded by the groups above.
  const Color color = static_cast<Color>(Color32(DrawColor(state)));
  // The loop reads uv by vertex index, so the counts must match; otherwise the mesh is drawn in
  // its colour alone, with no texels.
  const bool textured = !shown->uv.empty() && shown->uv.size() == shown->vertices.size();
  _vertices.resize(shown->vertices.size());
  for (std::size_t i = 0; i < shown->vertices.size(); ++i) {
    RasterVertex& v = _vertices[i];
    v.x = origin.x + shown->vertices[i].x * state.pixelScale;
    v.y = origin.y + shown->vertices[i].y * state.pixelScale;
    v.z = 0.0f;
    v.r = color.r, v.g = color.g, v.b = color.b, v.a = color.a;
    if (textured) v.u = shown->uv[i].x, v.v = shown->uv[i].y;
  }
  UITexels texels;
  if (const auto* image = dynamic_cast<const Texture2D*>(texture.get()); image != nullptr && textured)
    texels = UITexels{image->data(), image->width(), image->height()};
  painter.DrawTriangles(_vertices, shown->triangles, texels, Color::white);
}

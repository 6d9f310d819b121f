/*
 * Turns a list of points into a strip of camera-facing quads, one per segment, rebuilt on each
 * GetGeometry call. WorldPoint feeds both the bounds and the geometry, so the two agree on space
 * and on wrap-around. Vertices, colours and indices collect in member lists that are cleared first
 * and so can keep their capacity between calls.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/WorldBounds.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions[static_cast<std::size_t>(index)];
}

// Needs at least one position, as the index is taken modulo the count; both callers check first.
// The wrap lets a closed line of 4 points ask for point 4 and get point 0.
Vector3 LineRenderer::WorldPoint(int index) const {
  const Vector3& p = positions[static_cast<std::size_t>(index % positionCount())];
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return Bounds(transform()->position(), Vector3::zero);
  std::vector<Vector3> points;
  for (int i = 0; i < positionCount(); ++i) points.push_back(WorldPoint(i));
  Bounds out = BoundsOfPoints(points);
  out.Expand(std::max(startWidth, endWidth));
  return out;
}

const Material& LineRenderer::fallbackMaterial() const {
  static const Material material = [] {
    Material m(Shader::Find("Unlit/Color"));
    m.name = "Default Line";
    return m;
  }();
  return material;
}

bool LineRenderer::GetGeometry(int /*slot*/, const RenderView& view, RenderGeometry& out) {
  _vertices.clear();
  _colors.clear();
  _indices.clear();
  const int count = positionCount();
  if (count < 2) return false;
  const int segments = loop ? count : count - 1;

  float total = 0.0f;
  for (int i = 0; i < segments; ++i) total += Vector3::Distance(WorldPoint(i), WorldPoint(i + 1));
  // Half a pixel to each side of the centre line adds up to the one-pixel minimum width.
  const float minHalf = view.unitsPerPixel * 0.5f;

  float travelled = 0.0f;
  for (int i = 0; i < segments; ++i) {
    const Vector3 a = WorldPoint(i), b = WorldPoint(i + 1);
    const float length = Vector3::Distance(a, b);
    const float t0 = total > 0.0f ? travelled / total : 0.0f;
    // Advance before the skip below, so a dropped segment still counts towards the distance. With
    // segments of 1 and 3 units, the first runs from t 0 to 0.25.
    travelled += length;
    const float t1 = total > 0.0f ? travelled / total : 1.0f;
    // Across the segment within the view plane, so the quad faces the camera.
    const Vector3 across = Vector3::Cross(view.cameraForward, b - a).normalized();
    // A segment without length, or one running straight along the view direction, has no sideways
    // direction to widen in.
    if (across == Vector3::zero) continue;
    const float h0 = std::max(minHalf, Mathf::Lerp(startWidth, endWidth, t0) * 0.5f);
    const float h1 = std::max(minHalf, Mathf::Lerp(startWidth, endWidth, t1) * 0.5f);
    const Color c0 = colorGradient.Evaluate(t0), c1 = colorGradient.Evaluate(t1);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), {a - across * h0, a + across * h0, b - across * h1, b + across * h1});
    _colors.insert(_colors.end(), {c0, c0, c1, c1});
    _indices.insert(_indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
  }
  if (_indices.empty()) return false;
  out = RenderGeometry();
  out.positions = _vertices;
  out.colors = _colors;
  out.indices = _indices;
  // WorldPoint has already applied the transform, so a second one here would move the line twice.
  out.localToWorld = Matrix4x4::identity;
  out.lit = false;
  out.twoSided = true;
  return true;
}

}  // namespace engine

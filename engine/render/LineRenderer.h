#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as flat quads facing the camera, never thinner than one pixel. Widths and colours run from
// the start to the end by distance along the line. Unlit; without a material it draws opaque white times its
// colours.
class LineRenderer final : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // false: positions are in this object's space
  bool loop = false;          // joins the last position to the first
  float startWidth = 0.1f;    // world units
  float endWidth = 0.1f;
  Gradient colorGradient;  // from the start (0) to the end (1) by distance along the line

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;

  Bounds bounds() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  const Material& fallbackMaterial() const override;
  bool needsMaterial() const override { return false; }

 private:
  Vector3 WorldPoint(int index) const;

  std::vector<Vector3> _vertices;
  std::vector<Color> _colors;
  std::vector<int> _indices;
};

}  // namespace engine

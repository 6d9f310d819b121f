#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws the mesh of its object's MeshFilter, sub-mesh i with material slot i.
class MeshRenderer final : public Renderer {
 public:
  Bounds bounds() const override;
  int geometryCount() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  Bounds FrameBounds(const Mesh*& mesh) const override;
  int FrameGeometryCount(const Mesh* mesh) const override;
  bool GetFrameGeometry(int slot, const RenderView& view, const Mesh* mesh, RenderGeometry& out) override;

 private:
  const Mesh* DrawnMesh() const;
};

}  // namespace engine

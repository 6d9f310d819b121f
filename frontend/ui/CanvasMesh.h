#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Graphic.h"

// An interface graphic that shows a mesh: its vertices in canvas units about the rectangle's pivot, in the
// graphic's colour, textured by texture through the mesh's first uv set.
class CanvasMesh : public UIGraphic {
 public:
  Ref<Mesh> mesh;
  Ref<Texture> texture;

  const Texture* mainTexture() const { return texture.get(); }
  void Draw(UIPainter& painter, const UIDrawState& state) override;

 private:
  std::vector<RasterVertex> _vertices;
};
BOOST_DESCRIBE_STRUCT(CanvasMesh, (UIGraphic), (mesh, texture))

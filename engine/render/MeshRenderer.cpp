/*
 * Turns the mesh held by the object's MeshFilter into world bounds and per-slot draw data. The
 * Frame methods do the work on a mesh passed between them: FrameBounds looks it up and hands it
 * back, and the count and geometry calls take it from there without another look-up. The plain
 * overrides find the mesh themselves and forward to the same code.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

const Mesh* MeshRenderer::DrawnMesh() const {
  // MeshFilter is final, so the exact-type look-up finds what a cast would, without the cast's walk.
  const MeshFilter* filter = gameObject()->GetComponentExact<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* mesh = nullptr;
  return FrameBounds(mesh);
}

int MeshRenderer::geometryCount() const { return FrameGeometryCount(DrawnMesh()); }

bool MeshRenderer::GetGeometry(int slot, const RenderView& view, RenderGeometry& out) {
  return GetFrameGeometry(slot, view, DrawnMesh(), out);
}

Bounds MeshRenderer::FrameBounds(const Mesh*& mesh) const {
  mesh = DrawnMesh();
  // Without a mesh the bounds shrink to a point at the object, and the count and geometry calls
  // report nothing to draw.
  if (mesh == nullptr) return Bounds(transform()->position(), Vector3::zero);
  return TransformBounds(mesh->bounds, transform()->localToWorldMatrix());
}

int MeshRenderer::FrameGeometryCount(const Mesh* mesh) const { return mesh ? mesh->subMeshCount() : 0; }

bool MeshRenderer::GetFrameGeometry(int slot, const RenderView& /*view*/, const Mesh* mesh, RenderGeometry& out) {
  if (mesh == nullptr) return false;
  out = RenderGeometry();
  out.positions = mesh->vertices;
  out.indices = mesh->GetIndices(slot);
  // A list whose length differs from the vertex count could not be indexed by vertex, so it is
  // left at the default set above.
  if (mesh->colors.size() == mesh->vertices.size()) out.colors = mesh->colors;
  if (mesh->uv.size() == mesh->vertices.size()) out.uvs = mesh->uv;
  out.localToWorld = transform()->localToWorldMatrix();
  out.source = mesh;
  // An empty sub-mesh or a slot out of range ends here as false, since GetIndices returns an empty
  // span for both.
  return !out.indices.empty();
}

}  // namespace engine

#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A range of the index list drawn with one material.
struct SubMesh {
  int indexStart = 0;
  int indexCount = 0;
};

// Triangles over shared vertices. Per-vertex lists (normals, uv, uv2, colors) are used when they have one entry
// per vertex and ignored otherwise. Triangles are index triples, front faces wound clockwise as seen by the
// viewer. Without sub-meshes the whole index list is one sub-mesh.
class Mesh : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<Color> colors;
  std::vector<int> triangles;
  std::vector<SubMesh> subMeshes;
  // Local space; kept by RecalculateBounds (and by loading), not by editing the lists.
  Bounds bounds;

  Mesh() = default;
  // A copy of the geometry under the same name.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  // The index range of one sub-mesh, clipped to the index list; empty outside 0..subMeshCount-1.
  std::span<const int> GetIndices(int subMesh) const;
  std::vector<int> GetTriangles(int subMesh) const;
  // Replaces one sub-mesh's indices, growing the sub-mesh list as needed.
  void SetTriangles(std::span<const int> indices, int subMesh);

  // 8-bit forms of colors.
  std::vector<Color32> GetColors32() const;
  void SetColors(std::span<const Color32> values);

  void RecalculateBounds();
  // One normal per vertex: the normalised sum of the faces around it (faces weighted by area).
  void RecalculateNormals();
  // Empties every list and the bounds.
  void Clear();

  // False (with the first bad index in message) when an index is out of range or the count is not a multiple
  // of three.
  bool Validate(std::string* message = nullptr) const;

  void OnLoaded() override { RecalculateBounds(); }
};

}  // namespace engine

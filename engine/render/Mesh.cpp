/*
 * Copies, edits, measures and checks the vertex and index lists of a mesh. Sub-meshes are ranges
 * into the one index list, so reads go through GetIndices, which clips them, and SetTriangles
 * rebuilds the index list and the ranges together. Editing the lists or calling SetTriangles
 * leaves bounds and normals as they were, so the Recalculate methods have to run afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

// The Asset base starts fresh, so of its state only the name is carried over, in the body.
Mesh::Mesh(const Mesh& other)
    : Asset(),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      uv2(other.uv2),
      colors(other.colors),
      triangles(other.triangles),
      subMeshes(other.subMeshes),
      bounds(other.bounds) {
  name = other.name;
}

std::span<const int> Mesh::GetIndices(int subMesh) const {
  const int total = static_cast<int>(triangles.size());
  if (subMeshes.empty()) return subMesh == 0 ? std::span<const int>(triangles) : std::span<const int>();
  if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes.size())) return {};
  const SubMesh& range = subMeshes[static_cast<std::size_t>(subMesh)];
  const int start = std::clamp(range.indexStart, 0, total);
  // The end is counted from the unclipped start, so a range hanging over either edge keeps just
  // the part inside. With 12 indices, start 9 and count 6 give 9 to 12, and start -3 and count 6
  // give 0 to 3.
  const int end = std::clamp(range.indexStart + std::max(0, range.indexCount), start, total);
  return std::span<const int>(triangles).subspan(static_cast<std::size_t>(start),
                                                 static_cast<std::size_t>(end - start));
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
  const std::span<const int> indices = GetIndices(subMesh);
  return {indices.begin(), indices.end()};
}

void Mesh::SetTriangles(std::span<const int> indices, int subMesh) {
  if (subMesh < 0) return;
  // Every list is copied out before anything is cleared, because GetTriangles reads the members
  // cleared below and indices may itself be a view of triangles. Setting sub-mesh 2 on a mesh
  // without ranges keeps the old list as sub-mesh 0 and leaves 1 empty.
  std::vector<std::vector<int>> lists;
  const int count = std::max(subMeshCount(), subMesh + 1);
  for (int i = 0; i < count; ++i) lists.push_back(i == subMesh ? std::vector<int>(indices.begin(), indices.end())
                                                                : GetTriangles(i));
  triangles.clear();
  subMeshes.clear();
  for (const std::vector<int>& list : lists) {
    subMeshes.push_back({static_cast<int>(triangles.size()), static_cast<int>(list.size())});
    triangles.insert(triangles.end(), list.begin(), list.end());
  }
  // A single range would cover the whole list, which is what having no ranges already means.
  if (subMeshes.size() == 1) subMeshes.clear();
}

std::vector<Color32> Mesh::GetColors32() const {
  std::vector<Color32> out;
  out.reserve(colors.size());
  for (const Color& c : colors) out.emplace_back(c);
  return out;
}

void Mesh::SetColors(std::span<const Color32> values) {
  colors.clear();
  colors.reserve(values.size());
  for (const Color32& c : values) colors.push_back(static_cast<Color>(c));
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 low = vertices.front();
  Vector3 high = vertices.front();
  for (const Vector3& v : vertices) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  bounds.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero);
  const int n = vertexCount();
  // One or two indices left over at the end form no triangle and are passed over.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const Vector3 face = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                                        vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
    // The cross product's length is twice the triangle's area, so adding it unnormalised gives
    // larger faces more weight.
    for (int index : {a, b, c}) normals[static_cast<std::size_t>(index)] += face;
  }
  for (Vector3& normal : normals) normal = normal.normalized();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  triangles.clear();
  subMeshes.clear();
  bounds = Bounds();
}

bool Mesh::Validate(std::string* message) const {
  // An empty mesh passes both checks, and message is written only on failure.
  if (triangles.size() % 3 != 0) {
    if (message) *message = std::to_string(triangles.size()) + " indices is not a whole number of triangles";
    return false;
  }
  const int n = vertexCount();
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || triangles[i] >= n) {
      if (message)
        *message = "index " + std::to_string(triangles[i]) + " at " + std::to_string(i) + " is outside the " +
                   std::to_string(n) + " vertices";
      return false;
    }
  return true;
}

}  // namespace engine

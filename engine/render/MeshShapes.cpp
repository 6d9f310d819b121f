/*
 * Appends a box to a mesh face by face, giving each face four vertices of its own so that its
 * normal stays flat at the edges.
 */
#include "engine/render/MeshShapes.h"

#include <cmath>

namespace engine {

void AddBox(Mesh& mesh, const Vector3& center, const Vector3& size) {
  const Vector3 normals[] = {Vector3::up, Vector3::left, Vector3::back, Vector3::right, Vector3::forward,
                             Vector3::down};
  auto scaled = [&](const Vector3& d) { return Vector3(d.x * size.x, d.y * size.y, d.z * size.z); };
  for (const Vector3& n : normals) {
    // The up vector must not be parallel to the normal, or the cross product would be zero and the
    // face would collapse.
    const Vector3 up = std::fabs(n.y) > 0.5f ? Vector3::forward : Vector3::up;
    const Vector3 side = Vector3::Cross(up, n);
    const int base = mesh.vertexCount();
    for (const Vector3& corner : {n - up - side, n - up + side, n + up - side, n + up + side}) {
      // Corners have components of plus or minus 1, so halving them makes size the full extent: a
      // width of 2 reaches 1 either side of the centre.
      mesh.vertices.push_back(center + scaled(corner * 0.5f));
      mesh.normals.push_back(n);
    }
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
}

}  // namespace engine

/*
 * Rolls one random height per grid corner, then emits two triangles per quad with no shared
 * vertices, since each vertex must carry the data of its own triangle. The plane itself stays flat
 * at y = 0; the heights travel only in the colours.
 */
#include "presentation/water/WaterPlaneGenerator.h"

#include "core/logging/D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

void WaterPlaneGenerator::Generate() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  // The sizes are tested as !(size > 0) so that NaN is refused as well as zero, by which the code
  // below would divide.
  if (filter == nullptr || numQuadsX <= 0 || numQuadsZ <= 0 || !(sizeQuadX > 0.0f) || !(sizeQuadZ > 0.0f)) {
    D::Error("Water", "WaterPlaneGenerator needs a mesh filter and a positive grid: " + gameObject()->GetName(), this);
    return;
  }
  const int stride = numQuadsX + 1;
  noiseHeightField.resize(static_cast<std::size_t>(stride * (numQuadsZ + 1)));
  for (float& h : noiseHeightField) h = Random::value();
  const float halfX = static_cast<float>(numQuadsX) * sizeQuadX / 2.0f;
  const float halfZ = static_cast<float>(numQuadsZ) * sizeQuadZ / 2.0f;
  auto height = [&](float x, float z) {
    // The small offset keeps rounding from dropping a corner one index low: 2.99999 plus 1e-4
    // still floors to 3. The far edge gives numQuadsX, a valid column because a row holds one more
    // corner than quads.
    const int i = std::clamp(static_cast<int>(std::floor((x + halfX) / sizeQuadX + 1e-4f)), 0, numQuadsX);
    const int k = std::clamp(static_cast<int>(std::floor((z + halfZ) / sizeQuadZ + 1e-4f)), 0, numQuadsZ);
    return noiseHeightField[static_cast<std::size_t>(i + k * stride)];
  };
  auto mesh = std::make_unique<Mesh>();
  mesh->name = "WaterPlane";
  const std::size_t count = static_cast<std::size_t>(numQuadsX) * static_cast<std::size_t>(numQuadsZ) * 6;
  mesh->vertices.reserve(count);
  mesh->colors.reserve(count);
  mesh->uv.reserve(count);
  auto add = [&](float x, float z, float a, float b, float c, float alpha) {
    mesh->vertices.emplace_back(x, 0.0f, z);
    mesh->colors.emplace_back(a, b, c, alpha);
    mesh->uv.emplace_back(x / (sizeQuadX * static_cast<float>(numQuadsX)) + 0.5f,
                          z / (sizeQuadZ * static_cast<float>(numQuadsZ)) + 0.5f);
    mesh->triangles.push_back(static_cast<int>(mesh->vertices.size()) - 1);
  };
  for (int k = 0; k < numQuadsZ; ++k) {
    for (int i = 0; i < numQuadsX; ++i) {
      const float x0 = -halfX + static_cast<float>(i) * sizeQuadX, x1 = x0 + sizeQuadX;
      const float z0 = -halfZ + static_cast<float>(k) * sizeQuadZ, z1 = z0 + sizeQuadZ;
      const float h00 = height(x0, z0), h01 = height(x0, z1), h10 = height(x1, z0), h11 = height(x1, z1);
      add(x0, z0, h00, h01, h10, 0.0f);
      add(x0, z1, h00, h01, h10, 0.1f);
      add(x1, z0, h00, h01, h10, 0.2f);
      // The second triangle starts at the opposite corner and lists its heights in its own vertex
      // order, winding the same way as the first.
      add(x1, z1, h11, h10, h01, 0.3f);
      add(x1, z0, h11, h10, h01, 0.4f);
      add(x0, z1, h11, h10, h01, 0.5f);
    }
  }
  mesh->RecalculateBounds();
  filter->SetMesh(std::move(mesh));
}

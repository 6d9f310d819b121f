#include "characters/presentation/CharacterBody.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void CharacterBody::AddBox(Mesh& mesh, const Vector3& center, const Vector3& size) {
  struct Side {
    Vector3 normal, u, v;
  };
  static const Side kSides[6] = {{Vector3::right, Vector3::up, Vector3::forward}, {Vector3::left, Vector3::up, Vector3::back},
                                 {Vector3::up, Vector3::forward, Vector3::right},  {Vector3::down, Vector3::back, Vector3::right},
                                 {Vector3::forward, Vector3::up, Vector3::left},   {Vector3::back, Vector3::up, Vector3::right}};
  const Vector3 half = size * 0.5f;
  auto scaled = [&](const Vector3& d) { return Vector3(d.x * half.x, d.y * half.y, d.z * half.z); };
  for (const Side& side : kSides) {
    const int first = mesh.vertexCount();
    const Vector3 c = center + scaled(side.normal);
    for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, std::pair{-1.0f, 1.0f}, std::pair{1.0f, 1.0f}, std::pair{1.0f, -1.0f}}) {
      mesh.vertices.push_back(c + scaled(side.u) * a + scaled(side.v) * b);
      mesh.normals.push_back(side.normal);
    }
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

void CharacterBody::Awake() {
  GameObject* figure = GameObject::Create("Body", gameObject()->scene());
  figure->transform()->SetParent(transform(), false);
  _body = figure;

  // Two sub-meshes, so body and head can take their own colours.
  auto mesh = std::make_unique<Mesh>();
  mesh->name = gameObject()->name + " Body";
  const float headSize = width * 0.9f;
  const float bodyHeight = std::max(height - headSize, 0.05f);
  AddBox(*mesh, Vector3(0, bodyHeight * 0.5f, 0), Vector3(width, bodyHeight, width));
  const int bodyIndices = static_cast<int>(mesh->triangles.size());
  AddBox(*mesh, Vector3(0, bodyHeight + headSize * 0.5f, 0), Vector3(headSize, headSize, headSize));
  mesh->subMeshes = {SubMesh{0, bodyIndices},
                     SubMesh{bodyIndices, static_cast<int>(mesh->triangles.size()) - bodyIndices}};
  mesh->RecalculateBounds();
  figure->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));

  _bodyMaterial = std::make_unique<Material>();
  _bodyMaterial->name = "CharacterBody";
  _bodyMaterial->SetColor(color);
  _bodyMaterial->SetFloat("_Cull", 0.0f);  // seen from any side
  _headMaterial = std::make_unique<Material>();
  _headMaterial->name = "CharacterHead";
  _headMaterial->SetColor(headColor);
  _headMaterial->SetFloat("_Cull", 0.0f);
  auto* renderer = figure->AddComponent<MeshRenderer>();
  renderer->sharedMaterials = {_bodyMaterial.get(), _headMaterial.get()};
}

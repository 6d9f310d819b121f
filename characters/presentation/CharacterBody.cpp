/*
 * On waking, builds a child object with one mesh of two stacked boxes and a renderer with a
 * material for each box. Sizes and colours are read just this once, so changing the fields later
 * does not alter the figure. The component keeps ownership of both materials, while the mesh is
 * handed over to the filter.
 */
#include "characters/presentation/CharacterBody.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/MeshRenderer.h"

void CharacterBody::Awake() {
  GameObject* figure = GameObject::Create("Body", gameObject()->scene());
  figure->transform()->SetParent(transform(), false);
  _body = figure;

  // Two sub-meshes, so body and head can take their own colours.
  auto mesh = std::make_unique<Mesh>();
  mesh->name = gameObject()->name + " Body";
  const float headSize = width * 0.9f;
  // With the default 0.8 by 0.3 the head is 0.27 and the body 0.53, which add up to the height.
  // The 0.05 floor keeps a wide, low figure from getting a body of zero or negative height; it
  // then stands taller than asked.
  const float bodyHeight = std::max(height - headSize, 0.05f);
  engine::AddBox(*mesh, Vector3(0, bodyHeight * 0.5f, 0), Vector3(width, bodyHeight, width));
  const int bodyIndices = static_cast<int>(mesh->triangles.size());
  engine::AddBox(*mesh, Vector3(0, bodyHeight + headSize * 0.5f, 0), Vector3(headSize, headSize, headSize));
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

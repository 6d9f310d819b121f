/*
 * Checks the mesh's derived data, its split into submeshes, its validation and who owns it when
 * filters share it. Most cases start from the same hand-built pair of quads, so their expected
 * counts and indices follow from that helper. The filter case then follows one mesh from shared
 * asset to private copy to replacement, and the last case loads a mesh from the fixtures.
 */
#include "engine/render/Mesh.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/MeshFilter.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class MeshTest : public EngineTest {};

// Two separate unit quads, the second moved by (3, 0, 2). They share no vertices, which gives 8
// vertices and 12 indices; the cases below rely on both numbers.
std::unique_ptr<Mesh> TwoQuads() {
  auto mesh = std::make_unique<Mesh>();
  mesh->name = "Pair";
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {3, 0, 2}, {4, 0, 2}, {3, 1, 2}, {4, 1, 2}};
  mesh->triangles = {0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5};
  return mesh;
}

TEST_F(MeshTest, BoundsAndNormalsAreRecalculatedFromTheVertices) {
  std::unique_ptr<Mesh> mesh = TwoQuads();
  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->bounds.min(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh->bounds.max(), Vector3(4, 1, 2));
  // For the first triangle, 0, 2, 1, the edges are (0, 1, 0) and (1, 0, 0), whose cross product is
  // (0, 0, -1).
  mesh->RecalculateNormals();
  ASSERT_EQ(mesh->normals.size(), 8u);
  // Clockwise as seen from -z: the normals point back at that viewer.
  for (const Vector3& n : mesh->normals) EXPECT_EQ(n, Vector3(0, 0, -1));
  mesh->Clear();
  EXPECT_EQ(mesh->vertexCount(), 0);
  EXPECT_EQ(mesh->bounds.size(), Vector3::zero);
}

TEST_F(MeshTest, SubMeshesSplitTheIndexListAndOutOfRangeRequestsAreEmpty) {
  std::unique_ptr<Mesh> mesh = TwoQuads();
  EXPECT_EQ(mesh->subMeshCount(), 1);
  EXPECT_EQ(mesh->GetIndices(0).size(), 12u);
  // Until now the whole list counted as submesh 0. Adding submesh 1 must leave those 12 indices in
  // it.
  mesh->SetTriangles(std::vector<int>{4, 6, 5}, 1);
  EXPECT_EQ(mesh->subMeshCount(), 2);
  EXPECT_EQ(mesh->GetTriangles(0).size(), 12u);
  EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{4, 6, 5}));
  // Submesh 0 shrinks from 12 indices to 3, and submesh 1 must still find its own.
  mesh->SetTriangles(std::vector<int>{0, 2, 1}, 0);
  EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{4, 6, 5}));
  EXPECT_TRUE(mesh->GetIndices(2).empty());
  EXPECT_TRUE(mesh->GetIndices(-1).empty());
  // A range reaching past the list is clipped.
  mesh->subMeshes[1].indexCount = 50;
  EXPECT_EQ(mesh->GetIndices(1).size(), 3u);
}

TEST_F(MeshTest, ValidationNamesTheFirstBadIndex) {
  std::unique_ptr<Mesh> mesh = TwoQuads();
  EXPECT_TRUE(mesh->Validate());
  // With 8 vertices the valid indices are 0 to 7, so 8 is the first value out of range.
  mesh->triangles[4] = 8;
  std::string message;
  EXPECT_FALSE(mesh->Validate(&message));
  EXPECT_NE(message.find("index 8 at 4"), std::string::npos) << message;
  // 11 indices don't form whole triangles. The bad index is still in the list, yet the message
  // must give the count.
  mesh->triangles.pop_back();
  EXPECT_FALSE(mesh->Validate(&message));
  EXPECT_NE(message.find("11 indices"), std::string::npos) << message;
}

TEST_F(MeshTest, ColoursConvertToAndFromEightBits) {
  Mesh mesh;
  const std::vector<Color32> colors = {Color32(255, 0, 128, 255), Color32(0, 0, 0, 0)};
  mesh.SetColors(colors);
  EXPECT_EQ(mesh.colors[0], Color(1.0f, 0.0f, 128 / 255.0f, 1.0f));
  // The way back must round cleanly: 128 becomes about 0.502 and has to return as 128, not 127.
  EXPECT_EQ(mesh.GetColors32(), colors);
}

TEST_F(MeshTest, AFilterSharesAMeshUntilItIsAskedForItsOwnCopy) {
  std::unique_ptr<Mesh> asset = TwoQuads();
  MeshFilter* a = Make("A")->AddComponent<MeshFilter>();
  MeshFilter* b = Make("B")->AddComponent<MeshFilter>();
  a->sharedMesh = asset.get();
  b->sharedMesh = asset.get();
  EXPECT_FALSE(a->OwnsMesh());

  // The first call clones the shared mesh and points sharedMesh at the clone; later calls return
  // that same clone.
  Mesh* own = a->mesh();
  EXPECT_NE(own, asset.get());
  EXPECT_EQ(own->name, "Pair Instance");
  EXPECT_EQ(a->sharedMesh.get(), own);
  EXPECT_EQ(a->mesh(), own);
  own->vertices[0] = {9, 9, 9};
  EXPECT_EQ(asset->vertices[0], Vector3(0, 0, 0));
  EXPECT_EQ(b->sharedMesh.get(), asset.get());

  // Another filter sharing a's own mesh sees none once a replaces it.
  b->sharedMesh = own;
  // The filter takes ownership of the new mesh and its former one goes away, so b's reference must
  // read as null instead of dangling.
  a->SetMesh(TwoQuads());
  EXPECT_EQ(b->sharedMesh.get(), nullptr);
  // Without any mesh, the own mesh starts empty.
  MeshFilter* c = Make("C")->AddComponent<MeshFilter>();
  EXPECT_EQ(c->mesh()->vertexCount(), 0);
}

TEST_F(MeshTest, AMeshAssetLoadsWithItsBounds) {
  RegisterEngineTypes();
  ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/render");
  auto* mesh = Assets::Load<Mesh>("Meshes/Ramp");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->triangles.size(), 3u);
  EXPECT_EQ(mesh->colors.size(), 3u);
  // The bounds are ready straight after loading, with no recalculation asked for here.
  EXPECT_EQ(mesh->bounds.max(), Vector3(1, 2, 0));
}

}  // namespace

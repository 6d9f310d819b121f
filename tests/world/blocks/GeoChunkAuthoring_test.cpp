/*
 * Builds chunks of blocks through the authoring calls and checks the ids, the selection, the ray
 * hits and the mesh that result. Tests start from MakeChunk() and address faces by number, since a
 * face's id follows from its block's id. Changes to blocks and faces reach the mesh and the
 * isInner flags when UpdateChunk() runs, so the mesh tests edit first, update, then read
 * meshFilter->sharedMesh. The closing test gets its chunk from scene data instead and finds the
 * mesh already built.
 */
#include "engine/render/MeshFilter.h"
#include "support/EngineTest.h"
#include "world/blocks/GeoChunk.h"

namespace {

class GeoChunkAuthoringTest : public EngineTest {
 protected:
  // The MeshFilter goes on first, so it is already there when CheckRequiredComponents() runs; no
  // frame is needed before the chunk is used.
  GeoChunk* MakeChunk() {
    GameObject* go = Make("Chunk");
    go->AddComponent<MeshFilter>();
    auto* chunk = go->AddComponent<GeoChunk>();
    chunk->CheckRequiredComponents();
    return chunk;
  }
  static int BlockIdOfFace(int faceId) { return faceId / 10 * 10; }
};

TEST_F(GeoChunkAuthoringTest, BlocksAndFacesGetTheirIdsInOrder) {
  GeoChunk* chunk = MakeChunk();
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(chunk->AddBlock()->blockId);
  // Ids step by ten and start at 20, which leaves room for six face ids after each block id.
  EXPECT_EQ(ids, (std::vector<int>{20, 30, 40}));
  // A face id is the block id plus the face's index plus one: block 30, index 3 gives 34, its
  // right side.
  EXPECT_EQ(chunk->faceIds(), (std::vector<int>{21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45, 46}));
  EXPECT_EQ(chunk->GetFaceWithID(34)->normal, Vector3::right);
}

TEST_F(GeoChunkAuthoringTest, FacesBetweenNeighboursAreInnerAndLeftOutOfTheMesh) {
  GeoChunk* chunk = MakeChunk();
  chunk->AddBlock();
  chunk->AddBlock()->localPosition = Vector3(1, 0, 0);
  chunk->UpdateChunk();
  const Mesh* mesh = chunk->meshFilter->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  // Twelve faces less the two that touch leave ten: 10 x 4 vertices, and 10 x 2 triangles x 3
  // indices.
  EXPECT_EQ(mesh->vertices.size(), 40u);
  EXPECT_EQ(mesh->triangles.size(), 60u);
  EXPECT_EQ(mesh->name, "ChunkMesh");
  EXPECT_TRUE(chunk->GetFaceWithID(24)->isInner);   // right face of the first
  EXPECT_TRUE(chunk->GetFaceWithID(33)->isInner);   // left face of the second

  // A face counts as inner while the face it touches is enabled, so switching off 33 exposes 24 at
  // the next update.
  chunk->GetFaceWithID(33)->enabled = false;
  chunk->UpdateChunk();
  EXPECT_FALSE(chunk->GetFaceWithID(24)->isInner);  // its neighbour's face is off
}

TEST_F(GeoChunkAuthoringTest, ExtrudingATopFaceMakesABlockAboveAndMovesTheSelection) {
  GeoChunk* chunk = MakeChunk();
  GeoBlock* first = chunk->AddBlock();
  first->faces[0].hasNav = true;
  chunk->AddFaceToSelection(21);
  chunk->ExtrudeSelectedFaces();
  GeoBlock* made = chunk->GetBlockWithID(30);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->localPosition, Vector3(0, 1, 0));
  EXPECT_TRUE(made->faces[0].hasNav);
  // The selection moves from 21 to 31, the new block's top, so another extrusion would carry on
  // upward.
  EXPECT_EQ(chunk->selectedFaces(), std::vector<int>{31});
  EXPECT_EQ(chunk->selectedBlocks(), std::vector<int>{30});

  // A face toward an existing block makes nothing.
  EXPECT_EQ(chunk->ExtrudeFace(chunk->GetBlockWithID(20)->faces[0]), nullptr);
}

TEST_F(GeoChunkAuthoringTest, PushingAFaceInDeletesItsBlockAndSelectsTheOneBehind) {
  GeoChunk* chunk = MakeChunk();
  chunk->AddBlock();
  chunk->AddBlock()->localPosition = Vector3(0, 1, 0);
  // Drops whatever adding the blocks left selected, so the push acts on face 31 alone.
  chunk->ClearSelection();
  chunk->AddFaceToSelection(31);  // top of the upper block
  chunk->ExtrudeSelectedFacesWithNormal(Vector3::up, -1, false);
  EXPECT_EQ(chunk->GetBlockWithID(30), nullptr);
  EXPECT_EQ(chunk->selectedBlocks(), std::vector<int>{20});
  EXPECT_EQ(chunk->selectedFaces(), std::vector<int>{21});
}

TEST_F(GeoChunkAuthoringTest, RaysHitFacesFromTheFrontOnly) {
  GeoChunk* chunk = MakeChunk();
  chunk->AddBlock();
  RaycastHit hit;
  GeoBlock* block = nullptr;
  GeoFace* face = nullptr;
  ASSERT_TRUE(chunk->Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit, block, face));
  EXPECT_EQ(face->faceId, 21);
  // The ray starts at y = 5 and the top lies half a unit above the block's centre: 5 - 0.5 = 4.5.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  // This ray crosses the top face too, but travels along its normal and so meets it from behind.
  EXPECT_FALSE(chunk->RaycastFace(*block, block->faces[0], Ray({0, -5, 0}, {0, 1, 0}), hit));
}

TEST_F(GeoChunkAuthoringTest, SelectionRulesAndBoundingBox) {
  GeoChunk* chunk = MakeChunk();
  GeoBlock* block = chunk->AddBlock();
  block->localPosition = Vector3(5, 0, 0);
  chunk->AddBlockToSelection(*block);
  EXPECT_EQ(chunk->selectedFaces().size(), 6u);
  // Taking out the last of the six faces takes the block out of the selection as well.
  for (int id = 21; id <= 26; ++id) chunk->RemoveFaceFromSelection(*chunk->GetFaceWithID(id));
  EXPECT_TRUE(chunk->selectedBlocks().empty());
  const Bounds box = chunk->GetChunkBoundingBox();
  // The box spans the chunk's origin and the block positions, not the blocks' sides: x runs from 0
  // to 5, not from 4.5 to 5.5.
  EXPECT_EQ(box.min(), Vector3(0, 0, 0));
  EXPECT_EQ(box.max(), Vector3(5, 0, 0));
}

TEST_F(GeoChunkAuthoringTest, FaceMeshWithMismatchedUVsIsLoggedAndBuiltWithZeroUVs) {
  GeoChunk* chunk = MakeChunk();
  GeoBlock* block = chunk->AddBlock();
  Mesh stairs;
  stairs.name = "Stairs";
  stairs.vertices = {{0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0}};
  stairs.triangles = {0, 1, 2};
  stairs.RecalculateBounds();
  block->faces[0].mesh = &stairs;
  // With the other five faces off, the three vertices of the stairs are all the mesh holds.
  for (std::size_t i = 1; i < 6; ++i) block->faces[i].enabled = false;
  LogCapture capture;
  chunk->UpdateChunk();
  EXPECT_TRUE(capture.Contains("Mesh Stairs has 0 UVs, should be 3"));
  const Mesh* mesh = chunk->meshFilter->sharedMesh.get();
  ASSERT_EQ(mesh->vertices.size(), 3u);
  EXPECT_EQ(mesh->uv[2], Vector2::zero);
  EXPECT_NEAR(mesh->vertices[0].y, 0.5f, 1e-6f);  // on the top side of the block
}

}  // namespace

#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/json/JsonText.h"

namespace {

TEST_F(GeoChunkAuthoringTest, ChunkFromSceneDataFillsItsFacesAndBuildsItsMesh) {
  RegisterContentTypes();
  std::string error;
  boost::json::value data;
  ASSERT_TRUE(ParseJson(R"({"objects": [{"name": "Chunk", "components": [
      {"type": "MeshFilter"},
      {"type": "GeoChunk", "blocks": [
         {"blockId": 20, "localPosition": [0, 0, 0], "faces": [{"hasNav": true}]},
         {"blockId": 50, "localPosition": [1, 0, 0]}]}]}]})",
                        data, error))
      << error;
  LogCapture capture;
  EXPECT_EQ(SceneFile::Build(data, scene, "inline"), 0) << capture.Dump();
  auto* chunk = FindObjectOfType<GeoChunk>();
  ASSERT_NE(chunk, nullptr);
  EXPECT_TRUE(chunk->GetFaceWithID(21)->hasNav);
  // Block 50 lists no faces in the data, so its normals must have been filled in while loading.
  EXPECT_EQ(chunk->GetFaceWithID(54)->normal, Vector3::right);
  // The next id follows the highest one in use, 50 + 10, and does not fill the gap at 30.
  EXPECT_EQ(chunk->AddBlock()->blockId, 60);
  ASSERT_NE(chunk->meshFilter->sharedMesh.get(), nullptr);
  // The two loaded blocks touch, so ten faces are drawn. The block added just above is not in the
  // mesh, as no update has run since.
  EXPECT_EQ(chunk->meshFilter->sharedMesh->vertices.size(), 40u);
}

}  // namespace

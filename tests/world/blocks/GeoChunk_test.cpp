/*
 * Checks how a chunk turns the walkable faces of its blocks into navigation faces, and how
 * navigation then links those across blocks and chunks. AddNav() has to come before Chunk(),
 * because activating the chunk's object is what makes and registers the faces. FaceOf() then finds
 * a navigation face by its block face id through geoFaceNavPairs. Links appear after a Frame(), so
 * tests that read links or connected edges run one first.
 */
#include "world/blocks/GeoChunk.h"
#include "world/support/NavFixture.h"

namespace {

// The values are indices into GeoBlock::faces, and index plus one is added to the block id to give
// the face id: kBackSide of block 10 is face 16.
enum BlockFace { kTop = 0, kBottom = 1, kLeftSide = 2, kRightSide = 3, kFrontSide = 4, kBackSide = 5 };

class GeoChunkTest : public NavFixture {
 protected:
  // The object stays inactive until its position and blocks are set. Were it active, the component
  // would come alive with no blocks and the faces would be made from an empty list.
  GeoChunk* Chunk(std::vector<GeoBlock> blocks, const Vector3& at = Vector3::zero) {
    GameObject* object = Make("Chunk");
    object->SetActive(false);
    object->transform()->SetPosition(at);
    auto* chunk = object->AddComponent<GeoChunk>();
    chunk->blocks = std::move(blocks);
    object->SetActive(true);
    return chunk;
  }
  // The one type applies to each listed face; a block that mixes types needs its faces changed
  // afterwards.
  static GeoBlock Block(int id, const Vector3& at, std::initializer_list<BlockFace> walkable,
                        GeoFace::NavType type = GeoFace::NavType::Flat) {
    GeoBlock block = GeoBlock::Make(id, at);
    for (BlockFace f : walkable) {
      block.faces[f].hasNav = true;
      block.faces[f].navType = type;
    }
    return block;
  }
  // Null means the block face has no navigation face, which some tests expect.
  static NavFace* FaceOf(GeoChunk* chunk, int faceId) {
    for (const GeoFaceNavPair& pair : chunk->geoFaceNavPairs)
      if (pair.geoFaceId == faceId) return pair.navFace;
    return nullptr;
  }
};

TEST_F(GeoChunkTest, ATopFaceSitsOnTheBlockAndClosesEdgesAgainstDrawnSides) {
  AddNav();
  GeoBlock open = Block(20, {3, 0, 0}, {kTop});
  // With its four sides undrawn, this block has nothing for the edges of its top to close against.
  // It stands three units off, so the other block plays no part.
  for (int side : {kLeftSide, kRightSide, kFrontSide, kBackSide}) open.faces[side].enabled = false;
  GeoChunk* chunk = Chunk({Block(10, {0, 0, 0}, {kTop}), open});
  ASSERT_EQ(chunk->geoFaceNavPairs.size(), 2u);
  NavFace* closed = FaceOf(chunk, 11);
  EXPECT_NEAR(closed->worldPosition.y, 0.5f, 1e-5f);
  for (NavEdge* edge : closed->edges) EXPECT_TRUE(edge->isClosedEdge);
  for (NavEdge* edge : FaceOf(chunk, 21)->edges) EXPECT_FALSE(edge->isClosedEdge);
  EXPECT_EQ(nav->navFaces.size(), 2u);
}

TEST_F(GeoChunkTest, InnerFacesGetNoWalkableFaceButUndrawnOuterOnesDo) {
  AddNav();
  GeoBlock block = Block(10, {0, 0, 0}, {kTop, kFrontSide, kBackSide});
  // The flag is set by hand: this block has no neighbour that would make its front inner.
  block.faces[kFrontSide].isInner = true;
  block.faces[kBackSide].enabled = false;
  GeoChunk* chunk = Chunk({block});
  EXPECT_NE(FaceOf(chunk, 11), nullptr);
  EXPECT_EQ(FaceOf(chunk, 15), nullptr);
  EXPECT_NE(FaceOf(chunk, 16), nullptr);
}

TEST_F(GeoChunkTest, StairFacesSitAtTheBlockCentreAndLaddersOnItsSide) {
  AddNav();
  GeoChunk* chunk = Chunk({Block(10, {0, 0, 0}, {kTop}, GeoFace::NavType::Stairs),
                           Block(20, {4, 0, 0}, {kFrontSide}, GeoFace::NavType::Ladder)},
                          {1, 1, 1});
  NavFace* stairs = FaceOf(chunk, 11);
  NavFace* ladder = FaceOf(chunk, 25);
  EXPECT_EQ(stairs->navFaceType, NavFace::NavFaceType::Stairs);
  EXPECT_EQ(ladder->navFaceType, NavFace::NavFaceType::Ladder);
  // A flat top would lie at y = 1.5, half a unit above the centre; stairs stay at the centre
  // itself.
  EXPECT_TRUE(stairs->worldPosition == Vector3(1, 1, 1));
  // Chunk (1, 1, 1) plus block (4, 0, 0) gives (5, 1, 1), and the front side adds half a unit
  // along z.
  EXPECT_TRUE(ladder->worldPosition == Vector3(5, 1, 1.5f));
}

TEST_F(GeoChunkTest, DisableAndEnableRegisterTheSameFaces) {
  AddNav();
  GeoChunk* chunk = Chunk({Block(10, {0, 0, 0}, {kTop})});
  NavFace* face = chunk->geoFaceNavPairs[0].navFace;
  chunk->SetEnabled(false);
  EXPECT_TRUE(nav->navFaces.empty());
  chunk->SetEnabled(true);
  ASSERT_EQ(chunk->geoFaceNavPairs.size(), 1u);
  // The same pointer comes back, so disabling took the face off navigation's list without
  // destroying it.
  EXPECT_EQ(chunk->geoFaceNavPairs[0].navFace, face);
  EXPECT_EQ(nav->navFaces, std::vector<NavFace*>{face});
}

TEST_F(GeoChunkTest, MovingAChunkReposesItsFacesAndTheNextRebuildRelinksThem) {
  AddNav(true);
  GeoChunk* fixed = Chunk({Block(10, {0, 0, 0}, {kTop})});
  // Both chunks use block id 10. Ids need to be unique within one chunk, since lookups go through
  // the chunk.
  GeoChunk* moving = Chunk({Block(10, {0, 0, 0}, {kTop})}, {5, 0, 0});
  Frame();
  NavFace* a = FaceOf(fixed, 11);
  NavFace* b = FaceOf(moving, 11);
  // The right edge of one lies at x = 0.5 and the left edge of the other at 4.5, too far apart to
  // join.
  EXPECT_EQ(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
  // At x = 1 the left edge comes to 1 - 0.5 = 0.5, exactly on the fixed chunk's right edge.
  moving->transform()->SetPosition({1, 0, 0});
  Frame();
  EXPECT_NEAR(b->worldPosition.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b->edges[kLeft]->worldPosition.x, 0.5f, 1e-5f);
  // Both side edges face a drawn side of their own block: closed, but they touch in the world.
  EXPECT_NE(LinkOf(a->edges[kRight], b->edges[kLeft]), nullptr);
}

TEST_F(GeoChunkTest, LinkTypesFollowTheFacesTheyJoin) {
  UseIsometricCamera();
  AddNav();
  struct Case {
    const char* name;
    std::vector<GeoBlock> blocks;
    // An edge of -1 accepts a link at whichever edge of that face it meets.
    int faceA, edgeA, faceB, edgeB;
    int type;
  };
  using T = NavEdgeLink::NavLinkType;
  GeoBlock climbable = Block(10, {0, 0, 0}, {kTop});
  climbable.faces[kBackSide].hasNav = true;
  climbable.faces[kBackSide].navType = GeoFace::NavType::Ladder;
  // In the wall case, block 20 at (0, 1, 1) has its back side at z = 0.5, spanning y from 0.5 to
  // 1.5, so it rises from the front edge of block 10's top.
  const Case cases[] = {
      {"flat to flat", {Block(10, {0, 0, 0}, {kTop}), Block(20, {1, 0, 0}, {kTop})}, 11, kRight, 21, kLeft,
       static_cast<int>(T::Flat)},
      {"top to its back side", {Block(10, {0, 0, 0}, {kTop, kBackSide})}, 11, kBack, 16, -1,
       static_cast<int>(T::OrientationChange)},
      {"floor to a wall rising from it", {Block(10, {0, 0, 0}, {kTop}), Block(20, {0, 1, 1}, {kBackSide})}, 11, kFront,
       26, -1, static_cast<int>(T::OrientationChange)},
      {"ladder up the back to the top", {climbable}, 16, -1, 11, kBack, static_cast<int>(T::Ladder)},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh world; otherwise blocks and links of the case before would still be
    // there, at the same positions.
    world.Renew();
    SetUp();
    UseIsometricCamera();
    AddNav();
    GeoChunk* chunk = Chunk(c.blocks);
    Frame();
    NavFace* a = FaceOf(chunk, c.faceA);
    NavFace* b = FaceOf(chunk, c.faceB);
    ASSERT_NE(a, nullptr) << c.name;
    ASSERT_NE(b, nullptr) << c.name;
    NavEdgeLink* found = nullptr;
    for (NavEdgeLink* link : nav->navLinks)
      if ((link->a->navFace == a && link->b->navFace == b) || (link->a->navFace == b && link->b->navFace == a)) {
        if (c.edgeA >= 0 && link->a != a->edges[c.edgeA] && link->b != a->edges[c.edgeA]) continue;
        if (c.edgeB >= 0 && link->a != b->edges[c.edgeB] && link->b != b->edges[c.edgeB]) continue;
        found = link;
      }
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->navLinkType, c.type) << c.name;
    EXPECT_TRUE(found->IsPermissionValid(c.type)) << c.name;
    // Permission for flat links alone must not open a ladder or a change of orientation.
    EXPECT_EQ(found->IsPermissionValid(static_cast<int>(T::Flat)), c.type == static_cast<int>(T::Flat)) << c.name;
  }
}

TEST_F(GeoChunkTest, FacesAreFoundById) {
  AddNav();
  GeoChunk* chunk = Chunk({Block(10, {0, 0, 0}, {kTop}), Block(20, {1, 0, 0}, {})});
  struct Case {
    int id;
    int blockId;  // 0: none
    int index;
  };
  // 26 is 20 + 6, so index 5. The misses are a block's own id, one past its sixth face, a block
  // that does not exist and a negative id.
  for (const Case& c : {Case{26, 20, 5}, Case{11, 10, 0}, Case{20, 0, 0}, Case{27, 0, 0}, Case{31, 0, 0}, Case{-5, 0, 0}}) {
    GeoFace* face = chunk->GetFaceWithID(c.id);
    if (c.blockId == 0) {
      EXPECT_EQ(face, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(face, nullptr) << c.id;
    // Comparing addresses shows that the lookup returns the chunk's own face, not a copy.
    EXPECT_EQ(face, &chunk->GetBlockWithID(c.blockId)->faces[static_cast<std::size_t>(c.index)]);
  }
  NavFace* top = chunk->GetNavFaceFromGeoFace(*chunk->GetFaceWithID(11));
  EXPECT_EQ(chunk->GetFaceIdForNavFace(top), 11);
  EXPECT_EQ(chunk->GetFaceIdForNavFace(nullptr), -1);
  // Two blocks of six: faces that are not walkable have ids too.
  EXPECT_EQ(chunk->faceIds().size(), 12u);
}

TEST_F(GeoChunkTest, WithoutNavigationNoFacesAreMade) {
  GeoChunk* chunk = Chunk({Block(10, {0, 0, 0}, {kTop})});
  Frame();
  EXPECT_TRUE(chunk->geoFaceNavPairs.empty());
}

TEST_F(GeoChunkTest, DestroyingAChunkUnlinksItsFaces) {
  AddNav();
  GeoChunk* keep = Chunk({Block(10, {0, 0, 0}, {kTop})});
  GeoChunk* gone = Chunk({Block(10, {1, 0, 0}, {kTop})});
  Frame();
  // Makes sure a link existed, or the empty list below would prove nothing.
  ASSERT_FALSE(nav->navLinks.empty());
  DestroyImmediate(gone->gameObject());
  Frame();
  EXPECT_TRUE(nav->navLinks.empty());
  // The surviving face must not keep pointers to edges that died with the other chunk.
  for (NavEdge* edge : FaceOf(keep, 11)->edges) EXPECT_TRUE(edge->connectedEdges.empty());
}

}  // namespace

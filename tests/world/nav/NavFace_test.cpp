/*
 * Checks the geometry and bookkeeping of a face and its edges: where each face type puts its
 * edges, when they follow the face, how they are numbered, removed and looked up, and how holders
 * in a scene register them. Most tests build a face directly, update it with a camera direction
 * and read the edges back. The holder tests go through game objects and the nav service, where
 * some changes show only after a frame. The last test watches two global change counts that tell
 * readers when their copies of a face's fields are stale.
 */
#include <cmath>
#include <functional>

#include "support/Near.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"
#include "world/support/NavFixture.h"

namespace {

using engine::test::ExpectNear;

class NavFaceTest : public NavFixture {};

TEST_F(NavFaceTest, FlatLayoutHasFourEdgesLookingOutward) {
  NavFace face(Vector3::zero, Quaternion::identity, true, false);
  face.UpdatePositionAndRotation(Vector3::forward);
  ASSERT_EQ(face.edges.Length(), 4);
  // The order left, right, front, back is part of the contract, as other tests pick edges by
  // kLeft, kRight, kFront and kBack.
  const Vector3 positions[] = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
  const Vector3 forwards[] = {Vector3::left, Vector3::right, Vector3::forward, Vector3::back};
  for (int i = 0; i < 4; ++i) {
    ExpectNear(face.edges[i]->worldPosition, positions[i], 1e-5f);
    ExpectNear(face.edges[i]->worldForward, forwards[i], 1e-5f);
    ExpectNear(face.edges[i]->worldUp, Vector3::up, 1e-5f);
  }
  ExpectNear(face.worldNormal, Vector3::up, 1e-5f);
  ExpectNear(face.worldUp, Vector3::up, 1e-5f);
  EXPECT_EQ(face.navFaceType, NavFace::NavFaceType::Flat);
}

TEST_F(NavFaceTest, NormalsAndEdgesFollowTheFaceType) {
  struct Case {
    // A pointer to the setup method lets each row turn a default face into its own type.
    void (NavFace::*setup)();
    NavFace::NavFaceType type;
    Vector3 normal;
    Vector3 edge0;
    Vector3 edge0Forward;
  };
  // The stairs' normal leans 45 degrees between up and forward; with both parts at sqrt(0.5),
  // about 0.7071, its length is 1.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {&NavFace::SetupAsStairs, NavFace::NavFaceType::Stairs, {0, h, h}, {0, -0.5f, 0.5f}, Vector3::forward},
      {&NavFace::SetupAsLadder, NavFace::NavFaceType::Ladder, {0, 0, 1}, {0, 0.5f, 0}, Vector3::back},
  };
  for (const Case& c : cases) {
    NavFace face;
    (face.*c.setup)();
    face.UpdatePositionAndRotation(Vector3::forward);
    EXPECT_EQ(face.navFaceType, c.type);
    ASSERT_EQ(face.edges.Length(), 2);
    ExpectNear(face.worldNormal, c.normal, 1e-5f);
    ExpectNear(face.edges[0]->worldPosition, c.edge0, 1e-5f);
    ExpectNear(face.edges[0]->worldForward, c.edge0Forward, 1e-5f);
  }
}

TEST_F(NavFaceTest, CameraFacingNeedsTheDotBelowMinusPointOne) {
  NavFace face(Vector3::zero, Quaternion::identity, true, false);
  // With the camera looking along forward, the back edge has a dot of -1, the right edge 0 and the
  // front edge 1. Up is at right angles to the view, so it does not face the camera either.
  for (NavEdge* edge : face.edges) edge->UpdateVectors(Vector3::forward);
  EXPECT_TRUE(face.edges[kBack]->isCameraFacing);
  EXPECT_FALSE(face.edges[kRight]->isCameraFacing);  // dot 0
  EXPECT_FALSE(face.edges[kFront]->isCameraFacing);
  EXPECT_FALSE(face.edges[kBack]->isUpCameraFacing);
}

TEST_F(NavFaceTest, OnlyADirtyFaceMovesItsEdges) {
  NavFace face(Vector3::zero, Quaternion::identity, true, false);
  face.UpdatePositionAndRotation(Vector3::forward);
  face.UpdatePositionAndRotation(Vector3(5, 0, 0), Quaternion::identity);
  EXPECT_FALSE(face.dirty);  // the pose setter does not dirty
  // The face already stands at x = 5, but it is not dirty, so its left edge stays at -0.5. Once
  // the flag is set, the same call moves the edge to 5 - 0.5 = 4.5 and clears the flag.
  face.UpdatePositionAndRotation(Vector3::forward);
  ExpectNear(face.edges[kLeft]->worldPosition, {-0.5f, 0, 0}, 1e-5f);
  face.dirty = true;
  face.UpdatePositionAndRotation(Vector3::forward);
  ExpectNear(face.edges[kLeft]->worldPosition, {4.5f, 0, 0}, 1e-5f);
  EXPECT_FALSE(face.dirty);
}

TEST_F(NavFaceTest, EdgeIdsAreUniqueAndIncreaseByOne) {
  NavFace a(Vector3::zero, Quaternion::identity, true, false);
  NavFace b(Vector3::zero, Quaternion::identity, true, false);
  // Numbering runs on from one face to the next, so this holds only while no other edge is created
  // between a and b.
  EXPECT_EQ(a.edges[3]->id + 1, b.edges[0]->id);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(b.edges[i]->id, b.edges[i - 1]->id + 1);
}

TEST_F(NavFaceTest, RemoveAtKeepsTheRemovedEdgeJustPastTheLiveOnes) {
  NavFace face(Vector3::zero, Quaternion::identity, true, false);
  NavEdge* e[4] = {face.edges[0], face.edges[1], face.edges[2], face.edges[3]};
  // The later edges shift down and the removed one goes to the freed slot, giving e0, e2, e3, e1
  // with a length of 3. Index 3 can still be read, although it is past the length.
  face.edges.RemoveAt(1);
  ASSERT_EQ(face.edges.Length(), 3);
  EXPECT_EQ(face.edges[0], e[0]);
  EXPECT_EQ(face.edges[1], e[2]);
  EXPECT_EQ(face.edges[2], e[3]);
  EXPECT_EQ(face.edges[3], e[1]);
  // The removed edge would add 100, so 3 means that the loop met the three live edges and stopped
  // before it.
  int seen = 0;
  for (NavEdge* edge : face.edges) seen += edge == e[1] ? 100 : 1;
  EXPECT_EQ(seen, 3);
}

TEST_F(NavFaceTest, OppositeAndClosestEdges) {
  NavFace flat(Vector3::zero, Quaternion::identity, true, false);
  EXPECT_EQ(flat.edges[kLeft]->GetOppositeEdge(), flat.edges[kRight]);
  EXPECT_EQ(flat.GetEdgeClosestToDirection(Vector3::forward), flat.edges[kFront]);
  NavFace stairs;
  stairs.SetupAsStairs();
  EXPECT_EQ(stairs.edges[0]->GetOppositeEdge(), stairs.edges[1]);
  // A face without edges has no closest edge, and an edge alone on its face has no opposite. Both
  // lookups answer null, which callers must expect.
  NavFace bare;
  EXPECT_EQ(bare.GetEdgeClosestToDirection(Vector3::forward), nullptr);
  NavFace single;
  std::vector<std::unique_ptr<NavEdge>> one;
  one.push_back(std::make_unique<NavEdge>(&single, Vector3::zero, Quaternion::identity));
  single.SetEdges(std::move(one));
  EXPECT_EQ(single.edges[0]->GetOppositeEdge(), nullptr);
  EXPECT_EQ(flat.ToString(), "NavFace: edge[0].id = " + std::to_string(flat.edges[0]->id));
}

TEST_F(NavFaceTest, FaceHolderRegistersTheSameFaceAgainAndReposesItNextFrame) {
  AddNav();
  GameObject* holderObject = Make("Holder");
  // The object stays inactive while it is put together, so that both edge children and their
  // closed flags are in place when the holder is activated.
  holderObject->SetActive(false);
  auto* holder = holderObject->AddComponent<NavFaceHolder>();
  for (float x : {-0.5f, 0.5f}) {
    GameObject* edgeObject = Make("Edge", holderObject);
    edgeObject->transform()->SetLocalPosition({x, 0, 0});
    edgeObject->AddComponent<NavEdgeHolder>()->isClosedEdge = false;
  }
  holderObject->SetActive(true);
  NavFace* face = holder->navFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->name, "Holder");
  ASSERT_EQ(face->edges.Length(), 2);
  EXPECT_FALSE(face->edges[0]->isClosedEdge);
  EXPECT_EQ(nav->navFaces.size(), 1u);
  EXPECT_EQ(nav->edgeCount(), 2);

  // Disabling takes the face and its two edges out of the service, but the holder keeps the face.
  // Enabling again must register that same object once, since pointers to it may still be held.
  holder->SetEnabled(false);
  EXPECT_TRUE(nav->navFaces.empty());
  EXPECT_EQ(nav->edgeCount(), 0);
  Frame();
  // The move happens while the holder is disabled. The face is checked for the new place only
  // after the next frame has run.
  holderObject->transform()->SetPosition({3, 0, 0});
  holder->SetEnabled(true);
  EXPECT_EQ(holder->navFace(), face);
  EXPECT_EQ(nav->navFaces.size(), 1u);
  Frame();
  EXPECT_NEAR(face->worldPosition.x, 3.0f, 1e-5f);
}

TEST_F(NavFaceTest, EdgeHolderWithoutAFaceHolderMakesNoEdge) {
  AddNav();
  GameObject* lone = Make("Lone");
  auto* edgeHolder = lone->AddComponent<NavEdgeHolder>();
  // Capturing starts after the component is added, so the single error counted comes from the Init
  // call below.
  LogCapture capture;
  EXPECT_EQ(edgeHolder->Init(), nullptr);
  EXPECT_EQ(edgeHolder->navEdge(), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error, "NavEdgeHolder"), 1u);
}

// Each reader that keeps copies of a face's fields copies again after a write to one it reads: the link
// rebuild after any of the four it reads, a path search after a place (a position, depth or enabled flag),
// and a path search not after a field it does not copy.
TEST_F(NavFaceTest, AWriteMovesTheCountOfEveryReaderThatCopiesTheField) {
  // Either marks a count the test leaves unchecked, so such a write may move the rebuild count or
  // not.
  enum Moves { Either, Yes, No };
  const struct {
    const char* what;
    std::function<void(NavFace&)> write;
    Moves rebuild, paths;
  } writes[] = {
      {"camera-space position", [](NavFace& f) { f.cameraSpacePosition.x += 1.0f; }, Yes, Yes},
      {"depth", [](NavFace& f) { f.cameraSpacePosition.z = 3.0f; }, Yes, Yes},
      {"up on screen", [](NavFace& f) { f.screenUp = Vector3(0.0f, 0.0f, -1.0f); }, Yes, No},
      {"off-screen flag", [](NavFace& f) { f.offScreen = true; }, Yes, No},
      {"type", [](NavFace& f) { f.navFaceType = NavFace::NavFaceType::Ladder; }, Yes, No},
      {"world position", [](NavFace& f) { f.worldPosition = Vector3(0.0f, 1.0f, 0.0f); }, Either, Yes},
      {"enabled flag", [](NavFace& f) { f.enable = false; }, Either, Yes},
      {"an edge's world position", [](NavFace& f) { f.edges[0]->worldPosition.y += 1.0f; }, Either, Yes},
  };
  for (const auto& w : writes) {
    NavFace face(Vector3::zero, Quaternion::identity, true, false);
    // The counts are shared by all faces, so they are read after this row's face is built and only
    // compared for a difference. A fresh face for each row keeps one write from affecting the
    // next.
    const std::uint64_t rebuild = NavFaceLinkChanges::count(), paths = NavPlaceChanges::count();
    w.write(face);
    if (w.rebuild != Either) {
      EXPECT_EQ(NavFaceLinkChanges::count() != rebuild, w.rebuild == Yes) << w.what;
    }
    EXPECT_EQ(NavPlaceChanges::count() != paths, w.paths == Yes) << w.what;
  }
}

}  // namespace

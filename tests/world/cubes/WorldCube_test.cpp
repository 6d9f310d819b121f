/*
 * Checks that a cube's six sides and a single world face become navigation faces that register and
 * follow their objects. The fixture adds navigation before a test makes anything, and one Frame()
 * after that creates the faces. Positions follow a moved object at the next frame, but the edges
 * of a face are recomputed by a navigation refresh, so tests that read edges after a turn or a
 * move call RefreshAll() first.
 */
#include <algorithm>
#include <cmath>

#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "support/Near.h"
#include "world/cubes/WorldCube.h"
#include "world/cubes/WorldFace.h"
#include "world/support/NavFixture.h"

namespace {

using engine::test::ExpectNear;

class WorldCubeTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
  }
  WorldCube* AddCube(const Vector3& at, const Quaternion& rotation = Quaternion::identity) {
    GameObject* body = Make("Cube");
    body->transform()->SetPositionAndRotation(at, rotation);
    return body->AddComponent<WorldCube>();
  }
  // A face can exist without being registered, so this looks for its address in navigation's list.
  bool Registered(const NavFace* face) const {
    return std::find(nav->navFaces.begin(), nav->navFaces.end(), face) != nav->navFaces.end();
  }
  // Marking comes first because a moved cube does not mark its own faces; the update alone could
  // leave their edges at the old place.
  void RefreshAll() {
    nav->DirtyAllNavFaces();
    nav->UpdateFaceCameraPositionAndEdgeVectors();
  }
};

TEST_F(WorldCubeTest, AnUnturnedCubeAtTheOriginHasSixFacesLookingOutward) {
  WorldCube* cube = AddCube(Vector3::zero);
  Frame();
  // The order matches the index taken by navFace(): top, bottom, left, right, front, back.
  const Vector3 outward[] = {Vector3::up,    Vector3::down,    Vector3::left,
                             Vector3::right, Vector3::forward, Vector3::back};
  ASSERT_EQ(nav->navFaces.size(), 6u);
  for (int i = 0; i < WorldCube::FACE_COUNT; ++i) {
    SCOPED_TRACE(i);
    NavFace* face = cube->navFace(i);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(Registered(face));
    ExpectNear(face->worldPosition, outward[i] * 0.5f);
    ExpectNear(face->worldUp, outward[i]);
    EXPECT_EQ(face->edges.Length(), 4);
    EXPECT_EQ(face->navFaceType, NavFace::NavFaceType::Flat);
  }
}

// Every side lies on the cube whatever its pose: it looks outward, and each of its edges sits at the middle of
// one of the cube's twelve edges (two local coordinates at half a unit, the third at zero).
TEST_F(WorldCubeTest, FacesLieOnTheCubesSidesWhateverItsPose) {
  // Turns about one axis could hide a wrong order of rotations; the last pose combines three.
  const Quaternion poses[] = {Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 45, 0), Quaternion::Euler(0, -30, 0),
                              Quaternion::Euler(30, 0, 0), Quaternion::Euler(20, 45, 70)};
  const Vector3 centre(2, 1, -3);
  for (const Quaternion& pose : poses) {
    SCOPED_TRACE(ToString(pose));
    // Cubes of earlier poses stay at the same centre, which does no harm, as the checks read this
    // cube's own faces.
    WorldCube* cube = AddCube(centre, pose);
    Frame();
    RefreshAll();
    const Transform* t = cube->transform();
    const Vector3 outward[] = {t->up(), -t->up(), -t->right(), t->right(), t->forward(), -t->forward()};
    for (int i = 0; i < WorldCube::FACE_COUNT; ++i) {
      SCOPED_TRACE(i);
      NavFace* face = cube->navFace(i);
      ExpectNear(face->worldPosition, centre + outward[i] * 0.5f);
      ExpectNear(face->worldUp, outward[i]);
      for (const NavEdge* edge : face->edges) {
        // Undoing the position and the turn brings the edge into the cube's own axes, where the
        // left edge of the top is (-0.5, 0.5, 0) in any pose.
        const Vector3 local = Quaternion::Inverse(pose) * (edge->worldPosition - centre);
        // Counting catches a face twisted about its own normal, which position and up direction
        // would miss. Turned by 45 degrees, the top's edge would sit at about (0.35, 0.5, 0.35):
        // one half and no zero.
        int halves = 0;
        int zeros = 0;
        for (const float v : {local.x, local.y, local.z}) {
          if (std::abs(std::abs(v) - 0.5f) < 1e-4f) ++halves;
          if (std::abs(v) < 1e-4f) ++zeros;
        }
        EXPECT_EQ(halves, 2) << ToString(local);
        EXPECT_EQ(zeros, 1) << ToString(local);
      }
    }
  }
}

// The composition leaves an unturned cube's faces exactly as a plain turn from up would.
TEST_F(WorldCubeTest, AnUnturnedCubesSideRotationsAreTheShortestTurnsFromUp) {
  WorldCube* cube = AddCube({1, 2, 3});
  Frame();
  const Vector3 outward[] = {Vector3::up,    Vector3::down,    Vector3::left,
                             Vector3::right, Vector3::forward, Vector3::back};
  for (int i = 0; i < WorldCube::FACE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // A half turn from up to down has no unique axis, so the bottom's expected value depends on
    // the one FromToRotation() picks.
    const Quaternion expected = i == WorldCube::Top ? Quaternion::identity
                                                    : Quaternion::FromToRotation(Vector3::up, outward[i]);
    const Quaternion actual = cube->navFace(i)->worldRotation;
    // The match is exact and by component: a quaternion with all signs flipped is the same
    // rotation but fails here.
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
    EXPECT_EQ(actual.w, expected.w);
  }
}

TEST_F(WorldCubeTest, ScaleDoesNotMoveTheFaces) {
  WorldCube* cube = AddCube(Vector3::zero);
  cube->transform()->SetLocalScale({3, 3, 3});
  Frame();
  // With scale applied, the top would be at y = 1.5.
  ExpectNear(cube->navFace(WorldCube::Top)->worldPosition, {0, 0.5f, 0});
}

TEST_F(WorldCubeTest, ADisabledSideIsNotRegisteredButStillFollowsTheCube) {
  WorldCube* cube = AddCube(Vector3::zero);
  // Set before the first frame, which is when the sides are registered.
  cube->enabledFaces.bottom = false;
  Frame();
  EXPECT_EQ(nav->navFaces.size(), 5u);
  NavFace* bottom = cube->navFace(WorldCube::Bottom);
  // A side that is left out still has its face object; it is merely kept off navigation's list.
  ASSERT_NE(bottom, nullptr);
  EXPECT_FALSE(Registered(bottom));
  cube->transform()->SetPosition({4, 0, 0});
  Frame();
  ExpectNear(bottom->worldPosition, {4, -0.5f, 0});
}

// A moved world face is refreshed by the next late pass; a moved cube waits for a full refresh.
TEST_F(WorldCubeTest, MovingAWorldFaceDirtiesItsFaceButMovingACubeDoesNot) {
  WorldCube* cube = AddCube(Vector3::zero);
  GameObject* faceObject = Make("Face");
  faceObject->transform()->SetPosition({10, 0, 0});
  auto* worldFace = faceObject->AddComponent<WorldFace>();
  Frame();
  // Clears the dirty flags left from creation, so those read below come from the moves alone.
  RefreshAll();
  NavFace* top = cube->navFace(WorldCube::Top);
  NavFace* flat = worldFace->navFace();
  ASSERT_NE(flat, nullptr);

  cube->transform()->SetPosition({0, 2, 0});
  faceObject->transform()->SetPosition({10, 2, 0});
  // This frame brings both positions up to date, but marks just the world face as dirty.
  Frame();
  ExpectNear(top->worldPosition, {0, 2.5f, 0});
  EXPECT_FALSE(top->dirty);
  ExpectNear(flat->worldPosition, {10, 2, 0});
  EXPECT_TRUE(flat->dirty);
  RefreshAll();
  // After the refresh each left edge is half a unit to the left of its face: 0 - 0.5 and 10 - 0.5.
  ExpectNear(top->edges[kLeft]->worldPosition, {-0.5f, 2.5f, 0});
  ExpectNear(flat->edges[kLeft]->worldPosition, {9.5f, 2, 0});
}

TEST_F(WorldCubeTest, AWorldFaceIsAlwaysAPlainFlatFaceNamedAfterItsObject) {
  GameObject* faceObject = Make("Landing");
  auto* worldFace = faceObject->AddComponent<WorldFace>();
  // These four settings differ from what is expected below, so the test shows that none of them
  // reaches the navigation face.
  worldFace->navFaceType = NavFace::NavFaceType::Ladder;
  worldFace->navAudioType = NavFace::NavAudioType::Snow;
  worldFace->hasManualDepthOffset = true;
  worldFace->manualDepthOffset = 2.0f;
  Frame();
  NavFace* face = worldFace->navFace();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(Registered(face));
  EXPECT_EQ(face->name, "Landing");
  EXPECT_EQ(face->navFaceType, NavFace::NavFaceType::Flat);
  EXPECT_EQ(face->edges.Length(), 4);
  EXPECT_EQ(face->navAudioType, NavFace::NavAudioType::Default);
  EXPECT_FALSE(face->hasManualDepthOffset);
}

TEST_F(WorldCubeTest, DisablingKeepsTheFacesRegisteredAndDestroyingRemovesThem) {
  WorldCube* cube = AddCube(Vector3::zero);
  auto* worldFace = Make("Face")->AddComponent<WorldFace>();
  Frame();
  // Six sides of the cube and one world face.
  ASSERT_EQ(nav->navFaces.size(), 7u);
  // Disabling takes nothing off navigation's list; the count stays at seven until the objects are
  // destroyed.
  cube->SetEnabled(false);
  worldFace->SetEnabled(false);
  Frame();
  EXPECT_EQ(nav->navFaces.size(), 7u);
  // The faces die with their components; navigation must not keep pointing at them.
  Destroy(cube->gameObject());
  Destroy(worldFace->gameObject());
  Frame();
  EXPECT_TRUE(nav->navFaces.empty());
  Frame();  // a rebuild over the remaining faces
}

// Derives from NavFixture directly, so the AddNav() in WorldCubeTest::SetUp() does not run and
// there is no navigation to register with.
class WorldCubeWithoutNavTest : public NavFixture {};

TEST_F(WorldCubeWithoutNavTest, TheFacesAreStillMadeAndAnErrorIsLogged) {
  // Starts before the cube is made, so a message is caught whether it comes from adding the
  // component or from the frame.
  LogCapture capture;
  GameObject* body = Make("Cube");
  auto* cube = body->AddComponent<WorldCube>();
  Frame();
  EXPECT_NE(cube->navFace(WorldCube::Top), nullptr);
  EXPECT_TRUE(capture.Contains("WorldCube without a navigation service"));
}

TEST_F(WorldCubeTest, SceneDataNamesTheSidesToLeaveOut) {
  RegisterContentTypes();
  const std::string path = std::string(BRISEL_FIXTURES_DIR) + "/world/CubeAndFace.scene.json";
  auto data = ContentRoot::ReadJson(path);
  ASSERT_TRUE(data);
  LogCapture capture;
  // The capture is there to show the loader's messages if the build does not return 0.
  ASSERT_EQ(SceneFile::Build(*data, scene, path), 0) << capture.Dump();
  Frame();
  auto* cube = FindObjectOfType<WorldCube>();
  auto* worldFace = FindObjectOfType<WorldFace>();
  // Both are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(cube && worldFace);
  EXPECT_FALSE(cube->enabledFaces.bottom);
  EXPECT_FALSE(cube->enabledFaces.back);
  EXPECT_TRUE(cube->enabledFaces.top);
  // The data leaves out the bottom and the back, so four sides remain, plus the one world face.
  EXPECT_EQ(nav->navFaces.size(), 4u + 1u);
  ExpectNear(worldFace->edgeAPosition, {0.5f, 0, 0});
  // The name comes from the scene object, as with a face made in code.
  EXPECT_EQ(worldFace->navFace()->name, "Step");
}

}  // namespace

/*
 * Checks how NavService sorts a pair of edges into facing, convex or concave, whether it lets them
 * connect, and when one face hides another. The pair tests write camera-space and world values
 * straight into the edges, so no camera has to produce them. Each pose becomes an edge on a face
 * of its own, the two go through GetConnectionResults, and the flags are compared with a table.
 * The occlusion test poses two bare faces instead.
 */
#include <cmath>

#include "world/support/NavFixture.h"

namespace {

// Two hand-posed edges on faces of their own, tested with the default tolerances.
class ConnectionRulesTest : public NavFixture {
 protected:
  // Table rows fill this by position, so reordering the fields changes every row. A row that stops
  // after forward is an open, upright edge with neither direction facing the camera.
  struct Pose {
    Vector3 cameraSpace;
    Vector3 world;
    Vector3 forward;
    Vector3 up = Vector3::up;
    bool closed = false;
    bool fwdCameraFacing = false;
    bool upCameraFacing = false;
  };
  // The new face stays in owned, so the returned pointer is good until TearDown. Moving the vector
  // into SetEdges hands over the edge's pointer and does not move the edge itself.
  NavEdge* Edge(const Pose& pose) {
    owned.push_back(std::make_unique<NavFace>());
    NavFace* face = owned.back().get();
    std::vector<std::unique_ptr<NavEdge>> one;
    one.push_back(std::make_unique<NavEdge>(face, Vector3::zero, Quaternion::identity));
    NavEdge* edge = one.back().get();
    edge->cameraSpacePosition = pose.cameraSpace;
    edge->worldPosition = pose.world;
    edge->worldForward = pose.forward;
    edge->worldUp = pose.up;
    // Equal parts of local y and z, turned by the pose, point halfway between up and forward.
    edge->mid = Quaternion::LookRotation(pose.forward, pose.up) * Vector3(0, NavEdge::root2over2, NavEdge::root2over2);
    edge->isClosedEdge = pose.closed;
    edge->isCameraFacing = pose.fwdCameraFacing;
    edge->isUpCameraFacing = pose.upCameraFacing;
    face->SetEdges(std::move(one));
    return edge;
  }
  NavEdgeConnectionResults Test(const Pose& a, const Pose& b) {
    NavEdgeConnectionResults r;
    float o = 0, p = 0;
    NavService::CalculateAngularTolerancesFromAngle(25.0f, o, p);
    // The rows at 0.0899 and 0.0901 straddle the 0.09 limit on screen. A world gap of 0.2 is
    // beyond 0.12 too, so such a pair meets on screen only.
    NavService::GetConnectionResults(r, *Edge(a), *Edge(b), 0.09f, 0.12f, o, p);
    return r;
  }
  void TearDown() override {
    owned.clear();
    NavFixture::TearDown();
  }
  std::vector<std::unique_ptr<NavFace>> owned;
};

// For 25 degrees, parallel is 1 - cos 25 = 1 - 0.90631 = 0.09369 and orthogonal is sin 25 =
// 0.42262.
TEST_F(ConnectionRulesTest, AngularTolerancesComeFromTheAngle) {
  float orthogonal = 0, parallel = 0;
  NavService::CalculateAngularTolerancesFromAngle(25.0f, orthogonal, parallel);
  EXPECT_NEAR(parallel, 0.09369224f, 1e-6f);
  EXPECT_NEAR(orthogonal, 0.4226183f, 1e-6f);
}

TEST_F(ConnectionRulesTest, PairsAreClassifiedAndValidatedByTheirGeometry) {
  const Vector3 o = Vector3::zero;
  const Vector3 apart(0.2f, 0, 0);  // lined up on screen, 0.2 apart in the world
  struct Case {
    const char* name;
    Pose a, b;
    bool valid, facing, convex, concave;
  };
  // The kind and the verdict are separate: upside-down neighbours still count as facing, yet are
  // not valid. Past the screen limit the pair loses its kind as well.
  const Case cases[] = {
      {"side by side", {o, o, Vector3::right}, {o, o, Vector3::left}, true, true, false, false},
      {"closed, camera-facing, only on screen", {o, o, Vector3::right, Vector3::up, true, true}, {o, apart, Vector3::left},
       false, true, false, false},
      {"open, camera-facing, only on screen", {o, o, Vector3::right, Vector3::up, false, true}, {o, apart, Vector3::left},
       true, true, false, false},
      {"closed but touching in the world", {o, o, Vector3::right, Vector3::up, true, true}, {o, o, Vector3::left}, true,
       true, false, false},
      {"upside-down neighbours", {o, o, Vector3::right, Vector3::up}, {o, o, Vector3::left, Vector3::down}, false, true,
       false, false},
      {"convex, up faces the camera", {o, o, Vector3::forward, Vector3::up, false, false, true},
       {o, o, Vector3::up, Vector3::forward}, true, false, true, false},
      {"convex, up turned away", {o, o, Vector3::forward, Vector3::up}, {o, o, Vector3::up, Vector3::forward}, false,
       false, true, false},
      {"concave, forward turned away", {o, o, Vector3::forward, Vector3::up}, {o, o, Vector3::down, Vector3::back}, true,
       false, false, true},
      {"concave, forward faces the camera", {o, o, Vector3::forward, Vector3::up, false, true},
       {o, o, Vector3::down, Vector3::back}, false, false, false, true},
      {"0.0899 apart on screen", {o, o, Vector3::right}, {{0.0899f, 0, 0}, o, Vector3::left}, true, true, false, false},
      {"0.0901 apart on screen", {o, o, Vector3::right}, {{0.0901f, 0, 0}, o, Vector3::left}, false, false, false, false},
  };
  for (const Case& c : cases) {
    const NavEdgeConnectionResults r = Test(c.a, c.b);
    EXPECT_EQ(r.IsConnectionValid(), c.valid) << c.name;
    EXPECT_EQ(r.IsConnectionFacing(), c.facing) << c.name;
    EXPECT_EQ(r.IsConnectionConvex(), c.convex) << c.name;
    EXPECT_EQ(r.IsConnectionConcave(), c.concave) << c.name;
  }
}

TEST_F(ConnectionRulesTest, OpposedMeansWithinTheAngleTolerance) {
  const Vector3 o = Vector3::zero;
  struct Case {
    float degrees;
    bool opposed;
  };
  // Exactly opposed is 180 degrees, so 150 misses by 30 and 160 by 20, on either side of the 25
  // allowed.
  for (const Case& c : {Case{150.0f, false}, Case{160.0f, true}}) {
    const Vector3 b = Quaternion::AngleAxis(c.degrees, Vector3::up) * Vector3::right;
    EXPECT_EQ(Test({o, o, Vector3::right}, {o, o, b}).forwardsOpposed, c.opposed) << c.degrees;
  }
}

TEST_F(ConnectionRulesTest, OcclusionNeedsTheFaceBehindAndTurnedAcross) {
  NavFace face;
  NavFace occluder;
  // The z value is the depth: 5 lies behind the occluder's 1.
  face.cameraSpacePosition = {0, 0, 5};
  occluder.cameraSpacePosition = {0.5f, 0, 1};
  face.worldNormal = Vector3::up;
  occluder.worldNormal = Vector3::right;
  EXPECT_TRUE(NavService::IsFaceOccluded(face, occluder));
  occluder.cameraSpacePosition = {0.7f, 0, 1};
  EXPECT_FALSE(NavService::IsFaceOccluded(face, occluder));  // 0.6 or more apart on screen
  occluder.worldNormal = Vector3::up;
  occluder.cameraSpacePosition = {0, 0, 1};
  EXPECT_FALSE(NavService::IsFaceOccluded(face, occluder));  // parallel
  // With opposed normals the occluder hides the face even from 9 units away on both screen axes,
  // where the turned pair above already failed at 0.7.
  face.worldNormal = Vector3::forward;
  occluder.worldNormal = Vector3::back;
  occluder.cameraSpacePosition = {9, 9, 1};
  EXPECT_TRUE(NavService::IsFaceOccluded(face, occluder));
  EXPECT_FALSE(NavService::IsFaceOccluded(occluder, face));  // the nearer face is never hidden
}

}  // namespace

#include <cmath>
#include <limits>

#include "support/HandLinks.h"
#include "world/nav/NavBlockerPlane.h"
#include "world/path/AStarPathfinder.h"
#include "world/support/NavFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;
using Step = AStarPathfinder::PathStep;

// Faces three units apart on screen (the camera looks along +z), so nothing links them but the hand-made
// links of each test; z picks the depth.
class AStarPathfinderTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
    pathfinder = Make("Pathfinder")->AddComponent<AStarPathfinder>();
  }

  NavFace* At(float x, float z = 0.0f) { return Flat({x * 3.0f, z * 3.0f, z * 3.0f}); }
  // Right edge of a to left edge of b.
  NavEdgeLink* Join(NavFace* a, NavFace* b, Link type = Link::Flat) {
    return HandLink(*nav, a->edges[kRight], b->edges[kLeft], type);
  }
  const std::vector<Step>& Path(NavFace* from, NavFace* to, int permissions = 15, int blockers = 7) {
    pathfinder->PathFromTo(from, to, permissions, blockers);
    return pathfinder->lastPath();
  }

  AStarPathfinder* pathfinder = nullptr;
};

TEST_F(AStarPathfinderTest, InstanceIsTheLiveComponent) {
  EXPECT_EQ(AStarPathfinder::Instance(), pathfinder);
  DestroyImmediate(pathfinder->gameObject());
  EXPECT_EQ(AStarPathfinder::Instance(), nullptr);
}

TEST_F(AStarPathfinderTest, TrivialAndFailedQueriesTellEmptyFromUnreachable) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* island = At(5);
  NavFace* off = At(2);
  Frame();
  Join(a, b);
  Join(b, off);
  off->enable = false;

  EXPECT_TRUE(Path(a, a).empty());
  EXPECT_TRUE(pathfinder->pathToDestination());
  EXPECT_TRUE(Path(a, off).empty());  // a disabled destination is never accepted
  EXPECT_TRUE(pathfinder->pathToDestination());
  EXPECT_TRUE(Path(a, island).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());

  LogCapture capture;
  EXPECT_TRUE(Path(nullptr, b).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(AStarPathfinderTest, PermissionsMustCoverEveryBitOfTheLink) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  Frame();
  Join(a, b, Link::Flat);
  EXPECT_EQ(Path(a, b, 1), (std::vector<Step>{{a->edges[kRight], b->edges[kLeft]}}));
  EXPECT_TRUE(Path(a, b, 2).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());

  nav->GetLink(a->edges[kRight], b->edges[kLeft])->navLinkType = Link::Stairs | Link::OrientationChange;
  EXPECT_TRUE(Path(a, b, 4).empty());
  EXPECT_EQ(Path(a, b, 6).size(), 1u);
}

TEST_F(AStarPathfinderTest, StepsComeInWalkingOrderAndTheSharedListChangesWithTheNextQuery) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  Frame();
  Join(a, b);
  Join(b, c);
  const std::vector<Step>& shared = Path(a, c);
  const std::vector<Step> copy = shared;
  EXPECT_EQ(copy, (std::vector<Step>{{a->edges[kRight], b->edges[kLeft]}, {b->edges[kRight], c->edges[kLeft]}}));
  Path(c, a);
  EXPECT_NE(shared, copy);
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0].originEdge, c->edges[kLeft]);
}

TEST_F(AStarPathfinderTest, AnEdgeLinkedToTwoFacesLeadsOnlyToTheNearerOne) {
  // a's right edge links to a far face (which leads on to the goal) and a near one (a dead end).
  NavFace* a = At(0);
  NavFace* far = At(1, 1);  // deeper along the camera's +z
  NavFace* near = At(1, -1);
  NavFace* goal = At(2, 1);
  Frame();
  Join(a, far);
  Join(a, near);
  Join(far, goal);
  EXPECT_TRUE(Path(a, goal).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());

  // Once the near face also leads on, the path goes through it.
  HandLink(*nav, near->edges[kFront], goal->edges[kBack]);
  EXPECT_EQ(Path(a, goal),
            (std::vector<Step>{{a->edges[kRight], near->edges[kLeft]}, {near->edges[kFront], goal->edges[kBack]}}));
}

TEST_F(AStarPathfinderTest, BlockersVetoOnlyTheKindsAskedForUnlessThePermissionsHoldTheBlockerBit) {
  GameObject* wall = Make("Wall");
  wall->transform()->SetPosition({1.5f, 0, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its local z runs along world x
  auto* plane = wall->AddComponent<NavBlockerPlane>();
  plane->type = static_cast<int>(NavBlockerType::Normal);
  NavFace* a = At(0);
  NavFace* b = At(1);
  Frame();
  Join(a, b);
  struct Case {
    int permissions;
    int blockers;
    bool crosses;
  };
  for (const Case& c : {Case{15, 1, false}, Case{15 | 16, 1, true}, Case{15, 2, true}, Case{15, 7, false}}) {
    EXPECT_EQ(Path(a, b, c.permissions, c.blockers).size(), c.crosses ? 1u : 0u)
        << "permissions " << c.permissions << " blockers " << c.blockers;
    EXPECT_EQ(pathfinder->pathToDestination(), c.crosses);
  }
}

TEST_F(AStarPathfinderTest, ADisabledFaceCanBeReachedButNothingLeavesIt) {
  NavFace* a = At(0);
  NavFace* middle = At(1);
  NavFace* c = At(2);
  Frame();
  Join(a, middle);
  Join(middle, c);
  middle->enable = false;
  EXPECT_TRUE(Path(a, c).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());
  a->enable = false;
  middle->enable = true;
  EXPECT_TRUE(Path(a, c).empty());  // nor does a path start on one
  EXPECT_FALSE(pathfinder->pathToDestination());
}

TEST_F(AStarPathfinderTest, FacesWhosePriorityCanNeverBePickedEndTheSearch) {
  // A destination at an infinite or undefined place makes every priority unusable; the search must end
  // rather than expand the start face for ever.
  for (float place : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
    NavFace* a = At(0);
    NavFace* b = At(1);
    NavFace* c = At(2);
    Frame();
    Join(a, b);
    Join(b, c);
    NavFace nowhere({place, 0.0f, 0.0f}, Quaternion::identity, true, false);
    EXPECT_TRUE(Path(a, &nowhere).empty()) << place;
    EXPECT_FALSE(pathfinder->pathToDestination()) << place;
    EXPECT_EQ(Path(a, c).size(), 2u) << place;  // and the next query is unharmed
    faces.clear();
  }
}

TEST_F(AStarPathfinderTest, LargeSearchesGrowTheTablesAndStillFindThePath) {
  // Far more faces than the tables are made for.
  std::vector<NavFace*> row;
  for (int i = 0; i < 1200; ++i) row.push_back(At(static_cast<float>(i % 40), static_cast<float>(i / 40)));
  Frame();
  for (int i = 0; i < 1200; ++i) {
    if (i % 40 != 39) Join(row[i], row[i + 1]);
    if (i + 40 < 1200) HandLink(*nav, row[i]->edges[kFront], row[i + 40]->edges[kBack]);
  }
  const std::vector<Step>& path = Path(row.front(), row.back());
  ASSERT_TRUE(pathfinder->pathToDestination());
  EXPECT_EQ(path.front().originEdge->navFace, row.front());
  EXPECT_EQ(path.back().destinationEdge->navFace, row.back());
  for (std::size_t i = 1; i < path.size(); ++i)
    EXPECT_EQ(path[i].originEdge->navFace, path[i - 1].destinationEdge->navFace);
}

}  // namespace

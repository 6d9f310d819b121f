/*
 * Checks the flood-fill pathfinder by linking a handful of faces by hand and comparing the
 * complete list of faces it returns. The fixture supplies the nav service and one live pathfinder.
 * A test places its faces, runs a frame, adds its links and then asks for paths, so the links
 * alone decide what is reachable.
 */
#include "world/path/FloodFillPathfinder.h"

#include "support/HandLinks.h"
#include "world/support/NavFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;
using Faces = std::vector<NavFace*>;

// Faces three units apart on screen, joined only by the hand-made links of each test.
class FloodFillPathfinderTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
    pathfinder = Make("Pathfinder")->AddComponent<FloodFillPathfinder>();
  }
  NavFace* At(float x, float z = 0.0f) { return Flat({x * 3.0f, z * 3.0f, z * 3.0f}); }
  void Join(NavFace* a, NavFace* b, Link type = Link::Flat) { HandLink(*nav, a->edges[kRight], b->edges[kLeft], type); }
  // Hands back the pathfinder's own last result, which the next call replaces, so compare it
  // before asking again.
  const Faces& Path(NavFace* from, NavFace* to) {
    pathfinder->PathFromTo(from, to);
    return pathfinder->lastPath();
  }

  FloodFillPathfinder* pathfinder = nullptr;
};

TEST_F(FloodFillPathfinderTest, InstanceIsTheLiveComponent) {
  EXPECT_EQ(FloodFillPathfinder::Instance(), pathfinder);
  DestroyImmediate(pathfinder->gameObject());
  EXPECT_EQ(FloodFillPathfinder::Instance(), nullptr);
}

TEST_F(FloodFillPathfinderTest, ThePathHoldsEveryFaceFromStartToDestinationBothIncluded) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  NavFace* island = At(5);
  Frame();
  Join(a, b);
  Join(b, c);
  EXPECT_EQ(Path(a, c), (Faces{a, b, c}));
  EXPECT_EQ(Path(c, a), (Faces{c, b, a}));  // links join both ways
  EXPECT_EQ(Path(b, b), (Faces{b}));
  // The query before this one succeeded, so an empty result also shows that a failed search leaves
  // no old path behind.
  EXPECT_TRUE(Path(a, island).empty());
  EXPECT_TRUE(Path(nullptr, a).empty());
}

// Breadth first: the fewest faces, whatever the links' kinds, depths or the faces' enabled flags.
TEST_F(FloodFillPathfinderTest, TheFewestFacesWinAndNoPermissionOrEnabledFlagApplies) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  NavFace* d = At(3);
  NavFace* ladder = At(1, 2);
  Frame();
  Join(a, b);
  Join(b, c);
  Join(c, d);
  HandLink(*nav, a->edges[kFront], ladder->edges[kBack], Link::Ladder);
  HandLink(*nav, ladder->edges[kFront], d->edges[kBack], Link::Ladder);
  b->enable = false;
  ladder->enable = false;
  // Three faces by the ladder beat the four of a, b, c, d, though the ladder face is disabled and
  // both its links are ladders.
  EXPECT_EQ(Path(a, d), (Faces{a, ladder, d}));
  // Here the disabled b is walked: a, b, c is three faces, while going round by the ladder and d
  // would take four.
  EXPECT_EQ(Path(a, c), (Faces{a, b, c}));
}

}  // namespace

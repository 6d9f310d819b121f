#include <map>
#include <memory>
#include <random>
#include <vector>

#include "support/HandLinks.h"
#include "world/path/AStarPathfinder.h"
#include "world/support/NavFixture.h"

namespace {

using Link = NavEdgeLink::NavLinkType;
using Step = AStarPathfinder::PathStep;

// The search walks a flat copy of the link graph. These hold that copy to the links themselves: after
// every kind of change, and against a search over the face, edge and link objects on random graphs.
class PathGraphTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    AddNav();
    pathfinder = Make("Pathfinder")->AddComponent<AStarPathfinder>();
  }

  // Three units apart on screen, so only the tests' own links join them.
  NavFace* At(float x, float z = 0.0f) { return Flat({x * 3.0f, z * 3.0f, z * 3.0f}); }
  NavEdgeLink* Join(NavFace* a, NavFace* b, Link type = Link::Flat) {
    return HandLink(*nav, a->edges[kRight], b->edges[kLeft], type);
  }
  std::vector<Step> Path(NavFace* from, NavFace* to, int permissions = 15) {
    pathfinder->PathFromTo(from, to, permissions, 7);
    return pathfinder->lastPath();
  }
  std::vector<NavFace*> FacesOf(const std::vector<Step>& path) {
    std::vector<NavFace*> out;
    for (const Step& step : path) out.push_back(step.destinationEdge->navFace);
    return out;
  }

  AStarPathfinder* pathfinder = nullptr;
};

TEST_F(PathGraphTest, EachChangeToTheLinksIsSeenByTheNextQuery) {
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  Frame();
  Join(a, b);
  Join(b, c);
  EXPECT_EQ(FacesOf(Path(a, c)), (std::vector<NavFace*>{b, c}));

  CutLinks(*nav, b->edges[kRight]);
  EXPECT_TRUE(Path(a, c).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());

  Join(b, c);
  EXPECT_EQ(FacesOf(Path(a, c)), (std::vector<NavFace*>{b, c}));

  nav->Reconfigure();  // the geometry joins none of them
  EXPECT_TRUE(Path(a, c).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());
}

TEST_F(PathGraphTest, AFaceThatLeavesTheServiceAfterAQueryIsNotWalked) {
  // a - b - c, and the longer way a - d - e - c beneath.
  NavFace* a = At(0);
  NavFace* b = At(1);
  NavFace* c = At(2);
  NavFace* d = At(0, 1);
  NavFace* e = At(1, 1);
  Frame();
  Join(a, b);
  Join(b, c);
  HandLink(*nav, a->edges[kFront], d->edges[kBack]);
  Join(d, e);
  HandLink(*nav, e->edges[kBack], c->edges[kFront]);
  EXPECT_EQ(FacesOf(Path(a, c)), (std::vector<NavFace*>{b, c}));

  nav->UnRegisterNavFace(b);
  const std::vector<NavFace*> around = FacesOf(Path(a, c));
  // An unregistered face keeps its links until the next rebuild, and is still walked through them.
  EXPECT_EQ(around, (std::vector<NavFace*>{b, c}));

  // Destroyed, its links go with it: only the way round is left, and then none.
  std::erase_if(world.faces, [b](const std::unique_ptr<NavFace>& face) { return face.get() == b; });
  EXPECT_EQ(FacesOf(Path(a, c)), (std::vector<NavFace*>{d, e, c}));
  std::erase_if(world.faces, [d](const std::unique_ptr<NavFace>& face) { return face.get() == d; });
  EXPECT_TRUE(Path(a, c).empty());
  EXPECT_FALSE(pathfinder->pathToDestination());
}

// The search over the objects: from each edge, of its linked faces not yet reached, the nearest the camera.
std::vector<Step> ObjectSearch(const NavService& nav, NavFace* start, NavFace* destination, int permissions) {
  if (start == destination || !destination->enable) return {};
  struct Reached {
    float cost;
    Step step;
  };
  std::map<const NavFace*, Reached> reached{{start, Reached{0.0f, Step{}}}};
  struct Open {
    float priority;
    int order;
    NavFace* face;
  };
  std::vector<Open> open;
  int order = 0;
  auto expand = [&](NavFace* current) {
    if (!current->enable) return;
    const float cost = reached.at(current).cost + 1.0f;
    for (NavEdge* a : current->edges) {
      NavEdge* chosen = nullptr;
      for (NavEdge* b : a->connectedEdges) {
        const NavEdgeLink* link = nav.GetLink(a, b);
        if (link == nullptr || !link->IsPermissionValid(permissions) || reached.count(b->navFace) != 0) continue;
        if (chosen == nullptr || b->navFace->cameraSpacePosition.z < chosen->navFace->cameraSpacePosition.z) chosen = b;
      }
      if (chosen == nullptr) continue;
      reached[chosen->navFace] = Reached{cost, Step{a, chosen}};
      open.push_back(Open{cost + Vector3::Distance(destination->worldPosition, chosen->navFace->worldPosition), order++,
                          chosen->navFace});
    }
  };
  expand(start);
  while (!open.empty()) {
    auto best = open.begin();
    for (auto it = open.begin(); it != open.end(); ++it)
      if (it->priority < best->priority || (it->priority == best->priority && it->order < best->order)) best = it;
    NavFace* current = best->face;
    if (current == destination) break;
    open.erase(best);
    expand(current);
  }
  if (reached.count(destination) == 0) return {};
  std::vector<Step> path;
  for (const NavFace* at = destination; at != start; at = path.back().originEdge->navFace)
    path.push_back(reached.at(at).step);
  return {path.rbegin(), path.rend()};
}

TEST_F(PathGraphTest, SearchesMatchASearchOverTheObjectsOnRandomGraphs) {
  std::mt19937 random(7);
  auto chance = [&random](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  constexpr int kSide = 14;
  std::vector<NavFace*> grid;
  for (int i = 0; i < kSide * kSide; ++i) {
    const float depth = static_cast<float>(std::uniform_int_distribution<int>(-2, 2)(random));
    grid.push_back(Flat({static_cast<float>(i % kSide) * 3.0f, static_cast<float>(i / kSide) * 3.0f, depth}));
  }
  // Faces the service does not list, reached only through hand links.
  std::vector<std::unique_ptr<NavFace>> unlisted;
  for (int i = 0; i < 6; ++i) unlisted.push_back(std::make_unique<NavFace>(Vector3(-9.0f, i * 3.0f, 0.0f), Quaternion::identity, true, false));
  Frame();
  const Link kinds[] = {Link::Flat, Link::Flat, Link::Stairs, Link::Ladder};
  auto kind = [&] { return kinds[std::uniform_int_distribution<int>(0, 3)(random)]; };
  auto face = [&] { return grid[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, kSide * kSide - 1)(random))]; };
  for (int i = 0; i < kSide * kSide; ++i) {
    if (i % kSide != kSide - 1 && chance(80)) Join(grid[i], grid[i + 1], kind());
    if (i + kSide < kSide * kSide && chance(80)) HandLink(*nav, grid[i]->edges[kFront], grid[i + kSide]->edges[kBack], kind());
    if (chance(8)) HandLink(*nav, grid[i]->edges[kRight], face()->edges[kLeft], kind());  // edges that fan out
    if (chance(5)) grid[i]->enable = false;
  }
  for (std::size_t i = 0; i < unlisted.size(); ++i) {
    HandLink(*nav, grid[i * kSide]->edges[kLeft], unlisted[i]->edges[kRight]);
    HandLink(*nav, unlisted[i]->edges[kFront], face()->edges[kBack]);
  }
  int found = 0;
  for (int q = 0; q < 300; ++q) {
    NavFace* from = face();
    NavFace* to = q % 10 == 0 ? unlisted[static_cast<std::size_t>(q / 10) % unlisted.size()].get() : face();
    const int permissions = q % 3 == 0 ? 1 : 15;
    const std::vector<Step> expected = ObjectSearch(*nav, from, to, permissions);
    EXPECT_EQ(Path(from, to, permissions), expected) << "query " << q;
    found += expected.empty() ? 0 : 1;
    if (q == 150) CutLinks(*nav, grid[kSide + 1]->edges[kRight]);  // and the copy follows a change mid-way
  }
  EXPECT_GT(found, 100);  // the graphs are joined enough for the comparison to mean something
}

}  // namespace

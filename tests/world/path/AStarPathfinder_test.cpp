#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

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
  // One query against the plain search over the objects (`ObjectSearch`, asking blocker kinds `blockers`): the
  // same path and, where a search runs (not to its own or a disabled face), the same count of faces reached.
  std::vector<Step> ExpectAsObjectSearch(NavFace* from, NavFace* to, int permissions, const std::string& query,
                                         int blockers = 0);
  // A change to the level between queries, named for the failure message.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // `queries` queries, each after the next change of the table in turn, against the plain search; every
  // `narrowEvery`th asks only flat links. `ends` gives a query's two faces. Returns how many found a path.
  template <std::size_t N>
  int FoundAfterEachChange(const Change (&changes)[N], int queries, int narrowEvery,
                           const std::function<std::pair<NavFace*, NavFace*>(int)>& ends) {
    int found = 0;
    for (int q = 0; q < queries; ++q) {
      const Change& change = changes[static_cast<std::size_t>(q) % N];
      change.apply();
      const auto [from, to] = ends(q);
      const int permissions = q % narrowEvery == 0 ? 1 : 15;
      const std::string query = "query " + std::to_string(q) + " after " + change.what;
      if (!ExpectAsObjectSearch(from, to, permissions, query).empty()) ++found;
    }
    return found;
  }

  std::vector<NavFace*> FacesOf(const std::vector<Step>& path) {
    std::vector<NavFace*> out;
    for (const Step& step : path) out.push_back(step.destinationEdge->navFace);
    return out;
  }

  // A square of flat faces three apart, each at a depth from -2 to 2.
  std::vector<NavFace*> MakeGrid(int side, const std::function<int(int)>& pick) {
    std::vector<NavFace*> grid;
    for (int i = 0; i < side * side; ++i)
      grid.push_back(Flat({static_cast<float>(i % side) * 3.0f, static_cast<float>(i / side) * 3.0f,
                           static_cast<float>(pick(5) - 2)}));
    return grid;
  }
  // Each face joined to its right and front neighbours at `joinPercent` odds, and at `fanPercent` odds its
  // right edge also to a face anywhere (fans: true), so some edges fan out.
  template <class LinkEdges>
  void LinkGrid(const std::vector<NavFace*>& grid, int side, int joinPercent, int fanPercent,
                const std::function<int(int)>& pick, LinkEdges link) {
    for (int i = 0; i < side * side; ++i) {
      if (i % side != side - 1 && pick(100) < joinPercent) link(grid[i]->edges[kRight], grid[i + 1]->edges[kLeft], false);
      if (i + side < side * side && pick(100) < joinPercent) link(grid[i]->edges[kFront], grid[i + side]->edges[kBack], false);
      if (pick(100) < fanPercent) link(grid[i]->edges[kRight], grid[static_cast<std::size_t>(pick(side * side))]->edges[kLeft], true);
    }
  }

  // A randomised test's level: `random` seeded and a grid of side * side faces (MakeGrid), whose faces AnyFace
  // draws; LinkKept links it by LinkGrid, keeping each link made of kind `kind()` in `links`.
  void SeedGrid(unsigned seed, int side) {
    random.seed(seed);
    gridSide = side;
    grid = MakeGrid(side, pick);
  }
  NavFace* AnyFace() { return grid[static_cast<std::size_t>(pick(gridSide * gridSide))]; }
  void LinkKept(int joinPercent, const std::function<Link()>& kind) {
    LinkGrid(grid, gridSide, joinPercent, 10, pick, [&](NavEdge* a, NavEdge* b, bool) {
      if (NavEdgeLink* made = HandLink(*nav, a, b, kind())) links.push_back(made);
    });
  }
  // Two faces drawn in turn: the two ends of a query.
  std::pair<NavFace*, NavFace*> AnyTwoFaces() {
    NavFace* from = AnyFace();
    return {from, AnyFace()};
  }
  NavEdgeLink* AnyLink() { return links[static_cast<std::size_t>(pick(static_cast<int>(links.size())))]; }

  AStarPathfinder* pathfinder = nullptr;
  std::mt19937 random;
  const std::function<int(int)> pick = [this](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  std::vector<NavFace*> grid;
  int gridSide = 0;
  std::vector<NavEdgeLink*> links;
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

// The search walks a flat copy of the link graph; these hold that copy to the links themselves, after every
// kind of change and against a search over the face, edge and link objects on random graphs.
TEST_F(AStarPathfinderTest, EachChangeToTheLinksIsSeenByTheNextQuery) {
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

TEST_F(AStarPathfinderTest, AFaceDestroyedAfterAQueryIsNoLongerWalked) {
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

// The search over the objects: from each edge, of its linked faces not yet reached and not vetoed by a
// blocker of the kinds navBlockerType names, the nearest the camera. reachedCount, when given, receives how
// many faces it reached.
std::vector<Step> ObjectSearch(const NavService& nav, NavFace* start, NavFace* destination, int permissions,
                               std::size_t* reachedCount = nullptr, int navBlockerType = 0) {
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
  auto vetoed = [&](const NavFace& from, const NavFace& to) {
    if ((permissions & static_cast<int>(Link::Blocker)) != 0) return false;
    for (const Ref<NavBlocker>& blocker : nav.navBlocker())
      if (blocker.get() != nullptr && (blocker->type & navBlockerType) != 0 && blocker->IsBlockingConnection(from, to)) return true;
    return false;
  };
  auto expand = [&](NavFace* current) {
    if (!current->enable) return;
    const float cost = reached.at(current).cost + 1.0f;
    for (NavEdge* a : current->edges) {
      NavEdge* chosen = nullptr;
      for (NavEdge* b : a->connectedEdges) {
        const NavEdgeLink* link = nav.GetLink(a, b);
        if (link == nullptr || !link->IsPermissionValid(permissions) || reached.count(b->navFace) != 0 ||
            vetoed(*current, *b->navFace))
          continue;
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
  if (reachedCount != nullptr) *reachedCount = reached.size();
  if (reached.count(destination) == 0) return {};
  std::vector<Step> path;
  for (const NavFace* at = destination; at != start; at = path.back().originEdge->navFace)
    path.push_back(reached.at(at).step);
  return {path.rbegin(), path.rend()};
}

std::vector<Step> AStarPathfinderTest::ExpectAsObjectSearch(NavFace* from, NavFace* to, int permissions,
                                                            const std::string& query, int blockers) {
  std::size_t reached = 0;
  std::vector<Step> expected = ObjectSearch(*nav, from, to, permissions, &reached, blockers);
  EXPECT_EQ(Path(from, to, permissions), expected) << query;
  if (from != to && to->enable) {
    EXPECT_EQ(static_cast<std::size_t>(pathfinder->lastReachedCount()), reached) << query;
  }
  return expected;
}

TEST_F(AStarPathfinderTest, SearchesMatchASearchOverTheObjectsOnRandomGraphs) {
  random.seed(7);
  auto chance = [this](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  constexpr int kSide = 14;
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

TEST_F(AStarPathfinderTest, SearchesWithAWideOpenSetMatchASearchOverTheObjects) {
  // A grid wide enough that the open set holds well over a hundred faces at once, with ties on the unit
  // grid, edges that fan out, and targets the search must exhaust the grid to give up on.
  constexpr int kSide = 40;
  SeedGrid(31, kSide);
  NavFace* island = At(-5.0f);
  Frame();
  LinkGrid(grid, kSide, 90, 4, pick, [this](NavEdge* a, NavEdge* b, bool fans) {
    HandLink(*nav, a, b, fans ? Link::Stairs : Link::Flat);
  });
  for (int q = 0; q < 24; ++q) {
    NavFace* from = AnyFace();
    NavFace* to = q % 3 == 0 ? island : AnyFace();
    const int permissions = q % 4 == 0 ? 1 : 15;
    ExpectAsObjectSearch(from, to, permissions, "query " + std::to_string(q));
  }
}

TEST_F(AStarPathfinderTest, SearchesWhoseOpenSetHoldsHundredsOfFacesMatchASearchOverTheObjects) {
  // A tree that triples at each level, its faces about as far from the destinations: the search goes level by
  // level, so its open set holds hundreds of faces at once, and their priorities, a little apart, come in no
  // order. A few extra links make some edges choose.
  random.seed(53);
  constexpr int kFaces = 1 + 3 + 9 + 27 + 81 + 243 + 729;
  const std::vector<NavFace*> tree = MakeGrid(34, pick);
  NavFace* island = At(-5.0f);
  Frame();
  for (int i = 1; i < kFaces; ++i) {
    constexpr int kOut[] = {kRight, kFront, kLeft};
    HandLink(*nav, tree[static_cast<std::size_t>((i - 1) / 3)]->edges[kOut[(i - 1) % 3]], tree[static_cast<std::size_t>(i)]->edges[kBack]);
  }
  auto face = [&] { return tree[static_cast<std::size_t>(pick(kFaces))]; };
  for (int i = 0; i < 60; ++i) HandLink(*nav, face()->edges[kBack], face()->edges[kBack], Link::Stairs);
  for (NavFace* f : tree) f->worldPosition = Vector3(0.0f, 0.0f, static_cast<float>(pick(24)) * 0.25f);
  island->worldPosition = Vector3(0.0f, 40.0f, 0.0f);
  for (int q = 0; q < 12; ++q) {
    NavFace* from = q % 3 == 0 ? tree[0] : face();
    NavFace* to = q % 2 == 0 ? island : face();
    const int permissions = q % 4 == 3 ? 1 : 15;
    ExpectAsObjectSearch(from, to, permissions, "query " + std::to_string(q));
  }
}

TEST_F(AStarPathfinderTest, SearchesPastAWallMatchASearchOverTheObjectsThatAsksTheWall) {
  // A wall across a random graph: the search asks the blockers about the faces each crossing joins, whether
  // the crossing is the only one of its edge or one of several that fan out.
  GameObject* wall = Make("Wall");
  wall->transform()->SetPosition({22.5f, 22.5f, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its local z runs along world x
  auto* plane = wall->AddComponent<NavBlockerPlane>();
  plane->type = static_cast<int>(NavBlockerType::Normal);
  plane->width = 30.0f;
  plane->height = 30.0f;
  constexpr int kSide = 16;
  SeedGrid(41, kSide);
  Frame();
  LinkGrid(grid, kSide, 85, 8, pick, [this](NavEdge* a, NavEdge* b, bool fans) {
    HandLink(*nav, a, b, fans ? Link::Stairs : Link::Flat);
  });
  int found = 0, blocked = 0;
  for (int q = 0; q < 200; ++q) {
    NavFace* from = AnyFace();
    NavFace* to = AnyFace();
    const int permissions = q % 5 == 0 ? 1 : 15;
    const std::vector<Step> expected =
        ExpectAsObjectSearch(from, to, permissions, "query " + std::to_string(q), 7);
    found += expected.empty() ? 0 : 1;
    blocked += expected != ObjectSearch(*nav, from, to, permissions) ? 1 : 0;
  }
  EXPECT_GT(found, 80);  // joined enough for the comparison to mean something
  EXPECT_GT(blocked, 10);  // and the wall is in the way often enough
}

TEST_F(AStarPathfinderTest, LongSearchesMatchASearchOverTheObjectsAtEveryKindOfCrossing) {
  // A long search weighs a face's crossings its own way once it has expanded hundreds of faces: a grid large
  // enough for that, whose crossings are of every kind that search must get right. Edges that fan out with
  // ties in depth, or to a dead end; a later edge of a face leading to the face an earlier edge reached; faces
  // the service does not list, linked to twice; disabled faces; a wall; and an island the search must exhaust
  // the grid to give up on.
  constexpr int kSide = 30;
  // Neighbours half a unit apart where each step costs one: the estimate is weak, and a search to the far
  // side is long. The wall stands between two columns, across two thirds of the rows.
  constexpr float kApart = 0.5f;
  GameObject* wall = Make("Wall");
  wall->transform()->SetPosition({13.5f * kApart, 14.5f * kApart, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its local z runs along world x
  auto* plane = wall->AddComponent<NavBlockerPlane>();
  plane->type = static_cast<int>(NavBlockerType::Normal);
  plane->width = 40.0f;
  plane->height = 20.0f * kApart;
  SeedGrid(71, kSide);
  std::vector<std::unique_ptr<NavFace>> unlisted;
  for (int i = 0; i < 6; ++i) unlisted.push_back(std::make_unique<NavFace>(Vector3(-9.0f, i * 9.0f, 0.0f), Quaternion::identity, true, false));
  // Dead ends behind the grid, each linked only from an edge that also leads on to the grid: reached only
  // where the nearer face was reached first.
  std::vector<NavFace*> behind;
  for (int i = 0; i < 40; ++i) behind.push_back(Flat({-20.0f - static_cast<float>(i) * 3.0f, -20.0f, 10.0f}));
  NavFace* island = At(-5.0f);
  Frame();
  for (NavFace* end : behind) {
    NavFace* from = grid[static_cast<std::size_t>(pick(kSide - 1) + kSide * pick(kSide))];
    HandLink(*nav, from->edges[kRight], end->edges[kLeft]);
  }
  LinkGrid(grid, kSide, 92, 10, pick, [this](NavEdge* a, NavEdge* b, bool fans) {
    HandLink(*nav, a, b, fans ? Link::Stairs : Link::Flat);
  });
  for (int i = 0; i < kSide * kSide; ++i) {
    if (i % kSide != kSide - 1 && pick(100) < 15) HandLink(*nav, grid[i]->edges[kBack], grid[i + 1]->edges[kBack]);
    // Along the far sides, whose outer edges are free, each face's outer edge leads only to the neighbour an
    // earlier edge of the face leads to.
    if (i % kSide != kSide - 1 && i + kSide >= kSide * kSide) HandLink(*nav, grid[i]->edges[kFront], grid[i + 1]->edges[kFront]);
    if (i % kSide == kSide - 1 && i + kSide < kSide * kSide) HandLink(*nav, grid[i]->edges[kRight], grid[i + kSide]->edges[kRight]);
    if (pick(100) < 3) grid[i]->enable = false;
  }
  for (std::size_t i = 0; i < unlisted.size(); ++i) {
    NavFace* side = grid[i * 5 * kSide];
    HandLink(*nav, side->edges[kLeft], unlisted[i]->edges[kRight]);
    HandLink(*nav, side->edges[kBack], unlisted[i]->edges[kLeft]);
    HandLink(*nav, unlisted[i]->edges[kFront], AnyFace()->edges[kBack]);
  }
  for (NavFace* f : grid)
    f->worldPosition = Vector3(f->worldPosition.x / 3.0f * kApart, f->worldPosition.y / 3.0f * kApart, f->worldPosition.z);
  int found = 0, longFound = 0;
  for (int q = 0; q < 60; ++q) {
    NavFace* from = q % 5 == 4 ? unlisted[static_cast<std::size_t>(q) % unlisted.size()].get()
                               : grid[static_cast<std::size_t>(pick(kSide * kSide / 3))];
    NavFace* to = q % 3 == 0 ? island
                  : q % 7 == 1 ? unlisted[static_cast<std::size_t>(q) % unlisted.size()].get()
                  : q % 3 == 1 ? grid[static_cast<std::size_t>(kSide * kSide - 1 - pick(kSide))]  // along a far side
                               : grid[static_cast<std::size_t>(kSide * kSide / 2 + pick(kSide * kSide / 2))];
    const int permissions = q % 4 == 3 ? 1 : q % 4 == 1 ? 15 | static_cast<int>(Link::Blocker) : 15;
    const std::vector<Step> expected = ExpectAsObjectSearch(from, to, permissions, "query " + std::to_string(q), 7);
    found += expected.empty() ? 0 : 1;
    longFound += !expected.empty() && pathfinder->lastReachedCount() > 600 ? 1 : 0;
  }
  EXPECT_GT(found, 12);  // joined enough for the comparison to mean something
  EXPECT_GT(longFound, 3);  // and many found paths long enough to be weighed the long search's way
}

TEST_F(AStarPathfinderTest, EveryKindOfChangeBetweenQueriesIsSeenAsASearchOverTheObjectsSeesIt) {
  // What the search may not keep from one query to the next: each is changed in turn between queries, with
  // ties in priority on a unit grid, edges that fan out and faces the service does not list.
  constexpr int kSide = 12;
  SeedGrid(11, kSide);
  std::vector<std::unique_ptr<NavFace>> unlisted;
  for (int i = 0; i < 4; ++i) unlisted.push_back(std::make_unique<NavFace>(Vector3(-9.0f, i * 3.0f, 0.0f), Quaternion::identity, true, false));
  Frame();
  const Link kinds[] = {Link::Flat, Link::Flat, Link::Stairs, Link::Ladder};
  auto kind = [&] { return kinds[pick(4)]; };
  LinkKept(85, kind);
  auto link = [&](NavEdge* a, NavEdge* b) {
    if (NavEdgeLink* made = HandLink(*nav, a, b, kind())) links.push_back(made);
  };
  for (std::size_t i = 0; i < unlisted.size(); ++i) {
    link(grid[i * kSide]->edges[kLeft], unlisted[i]->edges[kRight]);
    link(unlisted[i]->edges[kFront], AnyFace()->edges[kBack]);
  }
  const Change changes[] = {
      {"changing a link's kind", [&] { AnyLink()->navLinkType = static_cast<int>(kinds[pick(4)]); }},
      {"changing a face's enabled flag", [&] { AnyFace()->enable = pick(5) != 0; }},
      {"changing a face's depth", [&] { AnyFace()->cameraSpacePosition.z = static_cast<float>(pick(5) - 2); }},
      {"changing a face's position", [&] { AnyFace()->worldPosition += Vector3(static_cast<float>(pick(3) - 1), static_cast<float>(pick(3) - 1), 0.0f); }},
      {"changing an unlisted face's flag", [&] { unlisted[static_cast<std::size_t>(pick(4))]->enable = pick(3) != 0; }},
  };
  const int found = FoundAfterEachChange(changes, 400, 4, [&](int q) {
    NavFace* from = q % 7 == 0 ? unlisted[static_cast<std::size_t>(q / 7) % unlisted.size()].get() : AnyFace();
    NavFace* to = q % 11 == 0 ? unlisted[static_cast<std::size_t>(q / 11) % unlisted.size()].get() : AnyFace();
    return std::pair{from, to};
  });
  EXPECT_GT(found, 100);  // joined enough for the comparison to mean something
}

TEST_F(AStarPathfinderTest, EveryFormOfWriteToAFieldTheSearchKeepsIsSeenByTheNextQuery) {
  // The search keeps copies of the link kinds and of the faces' positions, depths and flags between queries;
  // each form a writer uses on those fields is applied in turn, and the next query must see it.
  constexpr int kSide = 10;
  SeedGrid(23, kSide);
  Frame();
  const Link kinds[] = {Link::Flat, Link::Flat, Link::Stairs, Link::Ladder};
  LinkKept(85, [&] { return kinds[pick(4)]; });
  auto step = [&] { return static_cast<float>(pick(3) - 1); };
  const Change writes[] = {
      {"kind |= a bit", [&] { AnyLink()->navLinkType |= static_cast<int>(kinds[pick(4)]); }},
      {"kind &= without a bit", [&] { AnyLink()->navLinkType &= ~static_cast<int>(kinds[pick(4)]); }},
      {"kind = Reset", [&] { AnyLink()->navLinkType = 0; }},
      {"flag = !flag", [&] { NavFace* f = AnyFace(); f->enable = !f->enable; }},
      {"position by pose", [&] { NavFace* f = AnyFace(); f->UpdatePositionAndRotation(f->worldPosition + Vector3(step(), step(), 0.0f), f->worldRotation); }},
      {"position.x =", [&] { AnyFace()->worldPosition.x = static_cast<float>(pick(kSide)) * 3.0f; }},
      {"position.y -=", [&] { AnyFace()->worldPosition.y -= step() * 3.0f; }},
      {"depth whole", [&] { NavFace* f = AnyFace(); f->cameraSpacePosition = Vector3(f->cameraSpacePosition.x, f->cameraSpacePosition.y, step()); }},
      {"depth.z +=", [&] { AnyFace()->cameraSpacePosition.z += step(); }},
  };
  const int found = FoundAfterEachChange(writes, 360, 5, [&](int) { return AnyTwoFaces(); });
  EXPECT_GT(found, 80);  // joined enough for the comparison to mean something
}

TEST_F(AStarPathfinderTest, WritesToTheLinksAndToTheFacesBetweenTheSameTwoQueriesAreAllSeen) {
  // The search copies the links' kinds apart from the faces' values, each when its own fields changed: between
  // two queries here both change, in either order, or one of them twice. Each kind written takes a link out
  // of every other query's reach or back.
  constexpr int kSide = 10;
  SeedGrid(29, kSide);
  Frame();
  LinkKept(85, [] { return Link::Flat; });
  auto kind = [&] { AnyLink()->navLinkType ^= static_cast<int>(Link::Ladder); };
  auto flag = [&] { NavFace* f = AnyFace(); f->enable = !f->enable; };
  auto depth = [&] { AnyFace()->cameraSpacePosition.z = static_cast<float>(pick(5) - 2); };
  auto position = [&] { AnyFace()->worldPosition.y += static_cast<float>(pick(3) - 1) * 3.0f; };
  const Change changes[] = {
      {"a kind, then a flag", [&] { kind(), flag(); }},
      {"a depth, then a kind", [&] { depth(), kind(); }},
      {"a kind, then a position", [&] { kind(), position(); }},
      {"two kinds", [&] { kind(), kind(); }},
      {"a flag and a depth", [&] { flag(), depth(); }},
  };
  const int found = FoundAfterEachChange(changes, 300, 2, [&](int) { return AnyTwoFaces(); });
  EXPECT_GT(found, 60);  // joined enough for the comparison to mean something
}

TEST_F(AStarPathfinderTest, LinkKindsWithBitsBeyondTheNamedOnesMatchASearchOverTheObjects) {
  // A script may write any int to a link's kind: bits above the named ones, a negative kind, none. Each must
  // pass exactly the permission masks that cover every one of its bits, also after it is written again.
  constexpr int kSide = 12;
  SeedGrid(61, kSide);
  Frame();
  const int kinds[] = {static_cast<int>(Link::Flat), static_cast<int>(Link::Flat), static_cast<int>(Link::Stairs),
                       32, 64 | 1, -1, 1 << 30, static_cast<int>(Link::Blocker) | 128, 0};
  auto kind = [&] { return kinds[pick(static_cast<int>(std::size(kinds)))]; };
  const int masks[] = {1, 15, 15 | 32, 15 | 64, -1, ~64, 1 | (1 << 30), 31 | 128};
  LinkKept(90, [] { return Link::Flat; });
  for (NavEdgeLink* made : links)
    if (pick(3) == 0) made->navLinkType = kind();
  int found = 0, differ = 0;
  for (int q = 0; q < 240; ++q) {
    if (q % 2 == 1) AnyLink()->navLinkType = kind();
    NavFace* from = AnyFace();
    NavFace* to = AnyFace();
    const int permissions = masks[q % std::size(masks)];
    const std::vector<Step> expected =
        ExpectAsObjectSearch(from, to, permissions,
                             "query " + std::to_string(q) + " permissions " + std::to_string(permissions));
    found += expected.empty() ? 0 : 1;
    differ += expected != ObjectSearch(*nav, from, to, 15) ? 1 : 0;
  }
  EXPECT_GT(found, 80);  // joined enough for the comparison to mean something
  EXPECT_GT(differ, 30);  // and the odd kinds change the result often enough
}

TEST_F(AStarPathfinderTest, APartOfTheLevelSearchedOnlyRarelyIsNotSeenAsReachedByAnEarlierQuery) {
  // Which query reached a face is kept in a small mark that comes round again after a few hundred queries.
  // A face that no query reached since then still holds an old mark: it must not read as reached by the
  // query that now has that mark. One grid takes most queries; a second, apart, is searched only every
  // `period` queries, so its faces keep their marks that long.
  random.seed(67);
  constexpr int kSide = 6;
  const std::vector<NavFace*> busy = MakeGrid(kSide, pick);
  std::vector<NavFace*> rare;
  for (int i = 0; i < kSide * kSide; ++i) rare.push_back(At(40.0f + static_cast<float>(i)));
  NavFace* island = At(-5.0f);
  Frame();
  auto link = [this](NavEdge* a, NavEdge* b, bool) { HandLink(*nav, a, b); };
  LinkGrid(busy, kSide, 85, 0, pick, link);
  LinkGrid(rare, kSide, 85, 0, pick, link);
  for (const int period : {255, 256}) {
    for (int q = 0; q < 2 * period + 1; ++q) {
      const std::vector<NavFace*>& part = q % period == 0 ? rare : busy;
      NavFace* from = part[static_cast<std::size_t>(pick(kSide * kSide))];
      NavFace* to = q % 2 == 0 ? island : part[static_cast<std::size_t>(pick(kSide * kSide))];
      ExpectAsObjectSearch(from, to, 15, "period " + std::to_string(period) + " query " + std::to_string(q));
    }
  }
}

}  // namespace

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <tuple>

#include "support/HandLinks.h"
#include "world/nav/NavBlockerPlane.h"
#include "world/support/NavFixture.h"

namespace {

// Everything a rebuild leaves behind that anyone can read: the links in order with their facts, every edge's
// place, mark, zone and connections, the off-screen list and the pairs looked at.
struct RebuildResult {
  std::vector<std::tuple<int, int, int, std::uint16_t>> links;
  std::vector<std::tuple<int, bool, bool, std::vector<int>>> edges;
  std::vector<int> offScreen;
  int pairs = 0;
  bool operator==(const RebuildResult&) const = default;
};

std::uint16_t FactsOf(const NavEdgeConnectionResults& r) {
  const bool facts[] = {r.closeInCameraSpace, r.closeInWorldSpace, r.upsOpposed,        r.forwardsOpposed,
                        r.forwardsOrthogonal, r.midsOpposed,       r.midsIdentical,     r.closerEdgeIsOpen,
                        r.closerEdgeFwdCameraFacing, r.closerEdgeUpCameraFacing};
  std::uint16_t bits = 0;
  for (std::size_t i = 0; i < std::size(facts); ++i) bits = static_cast<std::uint16_t>(bits | (facts[i] ? 1u << i : 0u));
  return bits;
}

RebuildResult ResultOf(const NavService& nav, int pairs) {
  RebuildResult result;
  for (const NavEdgeLink* link : nav.navLinks)
    result.links.emplace_back(link->a->id, link->b->id, link->navLinkType, FactsOf(*link->connectionResults));
  for (const NavEdge* edge : nav.navEdges) {
    std::vector<int> connected;
    for (const NavEdge* other : edge->connectedEdges) connected.push_back(other->id);
    result.edges.emplace_back(edge->id, edge->flatEdgeConnectedDownwards, edge->screenZone != nullptr, connected);
  }
  for (const NavEdge* edge : nav.offScreenNavEdges) result.offScreen.push_back(edge->id);
  result.pairs = pairs;
  return result;
}

// The rebuild done the plain way: the grid's own zone lists and test sets, each edge against its set.
RebuildResult GridRebuild(NavService& nav) {
  const int before = nav.lastRebuild().candidatePairs;
  nav.ClearLinks();
  nav.InsertionSortNavEdges();
  nav.ResetEdgesAndAssignZones();
  nav.camNavSpace.ConfigureScreenZoneNeighbours();
  nav.offScreenNavEdges.clear();
  nav.UpdateAllEdges();
  for (std::size_t i = 0; i < nav.offScreenNavEdges.size(); ++i)
    nav.CheckEdgeAgainstSet(nav.offScreenNavEdges[i], nav.offScreenNavEdges);
  return ResultOf(nav, nav.lastRebuild().candidatePairs - before);
}

// Each edge's links as its own lists answer for them, partner by partner: the records the pair queries find.
std::vector<std::tuple<int, int, int, int>> LinksBesideOf(const NavService& nav) {
  std::vector<std::tuple<int, int, int, int>> beside;
  for (const NavEdge* edge : nav.navEdges)
    for (const NavEdge* other : edge->connectedEdges) {
      const NavEdgeLink* link = nav.GetLink(edge, other);
      beside.emplace_back(edge->id, link != nullptr ? link->a->id : -1, link != nullptr ? link->b->id : -1,
                          link != nullptr ? link->navLinkType : -1);
    }
  return beside;
}

// Each edge's links through its own entries, with the facts of the record each one holds, and whether the
// entry is a listed link: a record left in a slot that now holds another pair or another pair's facts shows.
std::vector<std::tuple<int, int, int, int, std::uint16_t, bool>> LinkRecordsBesideOf(const NavService& nav) {
  std::vector<const NavEdgeLink*> listed(nav.navLinks.begin(), nav.navLinks.end());
  std::sort(listed.begin(), listed.end());
  std::vector<std::tuple<int, int, int, int, std::uint16_t, bool>> beside;
  for (const NavEdge* edge : nav.navEdges)
    for (std::size_t k = 0; k < edge->connectedEdges.size(); ++k) {
      const NavEdgeLink* link = nav.GetLink(edge, edge->connectedEdges[k]);
      if (link == nullptr || link->connectionResults == nullptr) {
        beside.emplace_back(edge->id, edge->connectedEdges[k]->id, -1, -1, 0, false);
        continue;
      }
      beside.emplace_back(edge->id, edge->connectedEdges[k]->id, link->a->id, link->b->id,
                          FactsOf(*link->connectionResults), std::binary_search(listed.begin(), listed.end(), link));
    }
  return beside;
}

class NavRebuildTest : public NavFixture {
 protected:
  NavFace* Add(const Vector3& at, const Quaternion& rotation, int kind, bool offScreen = false) {
    faces.push_back(std::make_unique<NavFace>(at, rotation, false, offScreen));
    NavFace* face = faces.back().get();
    if (kind == 0) face->SetupAsFlat();
    if (kind == 1) face->SetupAsStairs();
    if (kind == 2) face->SetupAsLadder();
    nav->RegisterNavFace(face);
    return face;
  }

  void RefreshAll() {
    nav->DirtyAllNavFaces();
    nav->UpdateFaceCameraPositionAndEdgeVectors();
  }

  // The service, started, with link and record pools that a generated level of a few hundred faces never fills.
  void AddNavWithRoomyPools() {
    AddNav();
    nav->navEdgeLinkPoolSize = 20000;
    nav->navConnectionResultsPoolSize = 20000;
    NavService::Instance();
  }
  // Thirty stacks of faces along the view of an isometric camera, each stack on one spot of the screen:
  // ladders, floors turned up and floors, and with `stairs` also stairs and ladders facing either way.
  void AddStacksAlongTheView(unsigned seed, bool stairs) {
    UseIsometricCamera();
    AddNavWithRoomyPools();
    const Vector3 along(1, -1, 1);
    std::mt19937 random(seed);
    auto range = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int stack = 0; stack < 30; ++stack) {
      const Vector3 origin(static_cast<float>(range(-4, 4)), static_cast<float>(range(-2, 2)),
                           static_cast<float>(range(-4, 4)));
      const int height = range(2, 9);
      for (int k = 0; k < height; ++k) {
        const Vector3 at = origin + along * static_cast<float>(k);
        int pick = range(0, stairs ? 4 : 3);
        if (!stairs && pick > 0) ++pick;  // no stairs
        switch (pick) {
          case 0: {
            const bool left = !stairs || range(0, 1) == 0;
            Add(at + Vector3(-0.5f, -0.5f, 0), Quaternion::LookRotation(left ? Vector3::left : Vector3::right), 2);
            break;
          }
          case 1:
            Add(at + Vector3(0, -0.5f, 0.5f), Quaternion::identity, 1);
            break;
          case 2:
            Add(at + Vector3(0, -0.5f, -0.5f), Quaternion::Euler(-90, 0, 0), 0);
            break;
          default:
            Add(at, Quaternion::identity, 0);
        }
      }
    }
  }

  // The edges of every `every`th face from `first` on moved on their faces by `by`; the faces stay.
  void MoveEdges(std::size_t every, std::size_t first, const Vector3& by) {
    for (std::size_t i = first; i < faces.size(); i += every)
      for (NavEdge* edge : faces[i]->edges) {
        edge->localPosition = edge->localPosition + by;
        edge->UpdateVectors();
      }
  }

  void MoveEveryNthFace(std::size_t n, const Vector3& by) {
    for (std::size_t i = 0; i < faces.size(); i += n)
      faces[i]->UpdatePositionAndRotation(faces[i]->worldPosition + by, faces[i]->worldRotation);
    RefreshAll();
  }

  // Each change runs three rounds on a fresh kept level, each round checked from what the last one kept.
  struct RoundCase {
    const char* change;
    std::function<void(int round)> apply;
  };
  template <std::size_t N, class Expect>
  void PlayRounds(const RoundCase (&cases)[N], unsigned seed, Expect expect, const std::function<void()>& fresh = {}) {
    for (const RoundCase& c : cases) {
      MakeKeptLevel(400, seed);
      if (fresh) fresh();
      for (int round = 0; round < 3; ++round) {
        c.apply(round);
        expect(std::string(c.change) + ", round " + std::to_string(round));
      }
      faces.clear();
    }
  }

  // A fresh generated level rebuilt twice, so the next rebuild runs from the kept inputs and compares with
  // the last result.
  void MakeKeptLevel(int targetFaces, unsigned seed, int poolSize = 20000) {
    MakeLevel(targetFaces, seed, poolSize, poolSize);
    nav->Reconfigure();
    nav->Reconfigure();
  }

  // A fresh generated level, not yet rebuilt, with pools of links and of results records of these sizes.
  void MakeLevel(int targetFaces, unsigned seed, int linkPool, int recordPool) {
    world.Renew();
    SetUp();
    UseIsometricCamera();
    AddNav();
    nav->navEdgeLinkPoolSize = linkPool;
    nav->navConnectionResultsPoolSize = recordPool;
    NavService::Instance();
    Generate(targetFaces, seed);
  }

  // Platforms at random heights with stairs, ladders, front and side walls, twins that meet them only on
  // screen, a few off-screen faces and a few beyond the grid, seen through the isometric camera.
  void Generate(int targetFaces, unsigned seed) {
    std::mt19937 random(seed);
    auto range = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Vector3 along(1, -1, 1);
    const int reach = std::max(3, static_cast<int>(std::lround(5.0 * std::sqrt(targetFaces / 250.0))));
    while (static_cast<int>(faces.size()) < targetFaces) {
      const Vector3 origin(static_cast<float>(range(-reach, reach)), static_cast<float>(range(-6, 6)),
                           static_cast<float>(range(-reach, reach)));
      const int w = range(1, 5), d = range(1, 5);
      const bool offScreen = range(0, 19) == 0;
      for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j) Add(origin + Vector3(static_cast<float>(i), 0, static_cast<float>(j)), Quaternion::identity, 0, offScreen);
      switch (range(0, 5)) {
        case 0:
          Add(origin + Vector3(0, -0.5f, static_cast<float>(d)), Quaternion::identity, 1);
          Add(origin + Vector3(0, -1, static_cast<float>(d + 1)), Quaternion::identity, 0);
          break;
        case 1:
          Add(origin + Vector3(-0.5f, -0.5f, 0), Quaternion::LookRotation(Vector3::left), 2);
          Add(origin + Vector3(-1, -1, 0), Quaternion::identity, 0);
          break;
        case 2:
          for (int i = 0; i < w; ++i) Add(origin + Vector3(static_cast<float>(i), -0.5f, -0.5f), Quaternion::Euler(-90, 0, 0), 0);
          break;
        case 3:
          for (int j = 0; j < d; ++j) Add(origin + Vector3(-0.5f, -0.5f, static_cast<float>(j)), Quaternion::Euler(0, 0, 90), 0);
          break;
        case 4: {
          const Vector3 twin = origin + Vector3(static_cast<float>(w), 0, 0) + along * static_cast<float>(range(1, 3));
          for (int j = 0; j < d; ++j) Add(twin + Vector3(0, 0, static_cast<float>(j)), Quaternion::identity, 0);
          break;
        }
        default:
          Add(Vector3(40.0f + static_cast<float>(range(0, 3)), 0, static_cast<float>(range(-3, 3))), Quaternion::identity, 0);
      }
    }
    nav->DirtyAllNavFaces();
    nav->UpdateFaceCameraPositionAndEdgeVectors();
  }

  // As below, and every edge's lists lead to the same link records as the plain rebuild's.
  void ExpectSameAsGridRebuildWithTheLinksBeside(const std::string& label) {
    const std::vector<NavEdge*> order = nav->navEdges;
    nav->Reconfigure();
    const auto packed = LinksBesideOf(*nav);
    nav->navEdges = order;
    GridRebuild(*nav);
    EXPECT_EQ(packed, LinksBesideOf(*nav)) << label;
    nav->navEdges = order;
    // Twice, so that the one below again starts from the kept result, not from the plain rebuild's.
    nav->Reconfigure();
    nav->Reconfigure();
  }

  // Two results with the same links, edges and off-screen list (and links there at all).
  static void ExpectSameLinks(const RebuildResult& packed, const RebuildResult& plain, const std::string& label) {
    ASSERT_FALSE(plain.links.empty()) << label;
    EXPECT_EQ(packed.links, plain.links) << label;
    EXPECT_EQ(packed.edges, plain.edges) << label;
    EXPECT_EQ(packed.offScreen, plain.offScreen) << label;
  }

  // The service's rebuild and the plain one, from the same starting order.
  void ExpectSameAsGridRebuild(const std::string& label) {
    const std::vector<NavEdge*> order = nav->navEdges;
    nav->Reconfigure();
    const RebuildResult packed = ResultOf(*nav, nav->lastRebuild().candidatePairs);
    nav->navEdges = order;
    const RebuildResult plain = GridRebuild(*nav);
    ExpectSameLinks(packed, plain, label);
    EXPECT_EQ(packed.pairs, plain.pairs) << label;
  }

  // A rebuild from the kept result against the plain one: the links with their facts, the edges, the records
  // each edge's entries lead to, and what removing links by hand then leaves, which needs each listed link
  // to know its place in the list. Then rebuilt twice, so the next call again starts from a kept result.
  void ExpectKeptRebuildAsPlain(const std::string& label) {
    const auto cutSome = [this] {
      std::vector<NavEdge*> ends;
      for (std::size_t k = 2; k < nav->navLinks.size(); k += 5) ends.push_back(nav->navLinks[k]->a);
      for (NavEdge* edge : ends) nav->RemoveAllLinks(edge);
      return ResultOf(*nav, 0);
    };
    const std::vector<NavEdge*> order = nav->navEdges;
    nav->Reconfigure();
    const RebuildResult packed = ResultOf(*nav, nav->lastRebuild().candidatePairs);
    const auto records = LinkRecordsBesideOf(*nav);
    std::vector<const ScreenZone*> zones;
    for (const NavEdge* edge : nav->navEdges) zones.push_back(edge->screenZone);
    const RebuildResult packedCut = cutSome();
    nav->navEdges = order;
    const RebuildResult plain = GridRebuild(*nav);
    ExpectSameLinks(packed, plain, label);
    EXPECT_EQ(records, LinkRecordsBesideOf(*nav)) << label;
    std::vector<const ScreenZone*> plainZones;
    for (const NavEdge* edge : nav->navEdges) plainZones.push_back(edge->screenZone);
    EXPECT_EQ(zones, plainZones) << label;
    const RebuildResult plainCut = cutSome();
    EXPECT_EQ(packedCut.links, plainCut.links) << label << ", links removed by hand";
    EXPECT_EQ(packedCut.edges, plainCut.edges) << label << ", links removed by hand";
    nav->navEdges = order;
    nav->Reconfigure();
    nav->Reconfigure();
  }
};

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildOnGeneratedLevels) {
  struct Case {
    int faces;
    unsigned seed;
    int pool;  // links and records; a small pool runs dry mid-rebuild
  };
  for (const Case& c : {Case{40, 1, 20000}, Case{300, 2, 20000}, Case{1200, 3, 20000}, Case{2500, 4, 20000},
                        Case{300, 5, 150}}) {
    const std::string label = std::to_string(c.faces) + " faces, seed " + std::to_string(c.seed);
    world.Renew();
    SetUp();
    UseIsometricCamera();
    GameObject* wall = Make("Wall");  // a blocker the service collects when it initialises
    wall->transform()->SetPosition({0.5f, 0, 0});
    wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    wall->AddComponent<NavBlockerPlane>()->width = 6;
    AddNav();
    nav->navEdgeLinkPoolSize = c.pool;
    nav->navConnectionResultsPoolSize = c.pool;
    NavService::Instance();
    Generate(c.faces, c.seed);
    ExpectSameAsGridRebuild(label);
    // Again after some faces moved: the depth order changes and ties keep the order of the last rebuild.
    std::mt19937 random(c.seed + 100);
    for (std::size_t i = 0; i < faces.size(); i += 7) {
      NavFace* face = faces[i].get();
      face->UpdatePositionAndRotation(face->worldPosition + Vector3(0, 0, std::uniform_int_distribution<int>(-1, 1)(random)),
                                      face->worldRotation);
    }
    nav->DirtyAllNavFaces();
    nav->UpdateFaceCameraPositionAndEdgeVectors();
    ExpectSameAsGridRebuild(label + ", moved");
    faces.clear();
  }
}

// A level just loaded lists its edges in the order their faces were registered, far from depth order. Each
// rebuild sorts them by depth with ties in the order they came, which the later rebuilds keep: the service's
// packed rebuild, its object pass (a pool too small for the level) and the plain rebuild alike.
TEST_F(NavRebuildTest, AFirstRebuildSortsTheEdgesAsRegisteredByDepthWithTiesInTheirOrder) {
  const auto byDepth = [](const NavEdge* a, const NavEdge* b) { return a->faceCameraDepth < b->faceCameraDepth; };
  for (const int pool : {20000, 150}) {
    const std::string label = pool > 1000 ? "the packed rebuild" : "the object pass";
    MakeLevel(600, 9, pool, pool);
    const std::vector<NavEdge*> registered = nav->navEdges;
    std::vector<NavEdge*> expected = registered;
    std::stable_sort(expected.begin(), expected.end(), byDepth);
    ASSERT_NE(registered, expected) << label;
    const auto tie = [](const NavEdge* a, const NavEdge* b) { return a->faceCameraDepth == b->faceCameraDepth; };
    ASSERT_NE(std::adjacent_find(expected.begin(), expected.end(), tie), expected.end()) << label;
    nav->Reconfigure();
    EXPECT_EQ(nav->lastRebuild().poolRanDry, pool < 1000) << label;
    EXPECT_EQ(nav->navEdges, expected) << label;
    nav->navEdges = registered;
    GridRebuild(*nav);
    EXPECT_EQ(nav->navEdges, expected) << label << ", the plain rebuild";
    faces.clear();
  }
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhenOnlyTheRecordsRunDry) {
  // Close pairs that cannot link need no record, so the records can run out with plenty of links left: the
  // pairs failed for want of one, and the report, are the plain rebuild's.
  for (const int records : {60, 700}) {
    const std::string label = std::to_string(records) + " records";
    MakeLevel(900, 11, 20000, records);
    ExpectSameAsGridRebuild(label);
    EXPECT_TRUE(nav->lastRebuild().poolRanDry) << label;
    faces.clear();
  }
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhenTheRecordsRunDryAtAnyPair) {
  // With no blocker, the pass may pass over a close pair that cannot link without asking the rules; the
  // records running dry just there must still end the pass as the plain rebuild's does.
  for (int records = 1; records <= 90; ++records) {
    const std::string label = std::to_string(records) + " records";
    MakeLevel(60, 17, 20000, records);
    ExpectSameAsGridRebuild(label);
    faces.clear();
  }
}

TEST_F(NavRebuildTest, RecordsRunDryWhereThePlainRebuildsRunDry) {
  // Records are taken by valid pairs only, but the plain rebuild asks the pool for one at every close pair:
  // when the last valid pair takes the last record, a close pair after it that cannot link still finds the
  // pool dry. Two faces side by side link; a face and its twin along the view meet edge to edge on screen
  // with the same forwards, so none of their pairs can link; the twins behind the pair (their pairs tested
  // last) and in front. From one record up to as many as the plain rebuild needs; the plain rebuild runs
  // first, on a fresh service, so its report is its own.
  const Vector3 along(1, -1, 1);
  for (const float twinsAt : {4.0f, -4.0f}) {
    bool plainDry = true;
    int records = 0;
    while (plainDry && records < 100) {
      ++records;
      const std::string label = "twins at " + std::to_string(twinsAt) + ", " + std::to_string(records) + " records";
      world.Renew();
      SetUp();
      UseIsometricCamera();
      AddNav();
      nav->navConnectionResultsPoolSize = records;
      NavService::Instance();
      Add(Vector3(0, 0, 0), Quaternion::identity, 0);
      Add(Vector3(1, 0, 0), Quaternion::identity, 0);
      const Vector3 twin = Vector3(-3, 0, 3) + along * twinsAt;
      Add(twin, Quaternion::identity, 0);
      Add(twin + along * 2.0f, Quaternion::identity, 0);
      RefreshAll();
      const std::vector<NavEdge*> order = nav->navEdges;
      GridRebuild(*nav);
      plainDry = nav->lastRebuild().poolRanDry;
      nav->navEdges = order;
      nav->Reconfigure();
      EXPECT_EQ(nav->lastRebuild().poolRanDry, plainDry) << label;
      EXPECT_FALSE(nav->navLinks.empty() && !plainDry) << label;  // the pair side by side links
      faces.clear();
    }
    EXPECT_FALSE(plainDry) << twinsAt;  // the sweep passed the dry point
  }
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhereManyEdgesMeetOnScreen) {
  // Stacks of faces along the view, all on the same spot of the screen, so that edges hold many links at
  // once and the linking rules replace and refuse links of every kind; with ladders and stairs among them.
  AddStacksAlongTheView(21, true);
  nav->DirtyAllNavFaces();
  nav->UpdateFaceCameraPositionAndEdgeVectors();
  ExpectSameAsGridRebuild("stacks");
  std::size_t most = 0;
  for (const NavEdge* edge : nav->navEdges) most = std::max(most, edge->connectedEdges.size());
  EXPECT_GT(most, 4u);
}

TEST_F(NavRebuildTest, LinkQueriesAnswerFromTheListsAndTheTableAlike) {
  // Links made by the rebuild, by hand between rebuilds, and removed again: the pair lookups agree with
  // what each edge's lists say.
  AddNav();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  NavFace* c = Flat({5, 0, 0});
  Frame();
  NavEdge* ab = a->edges[kRight];
  NavEdge* ba = b->edges[kLeft];
  ASSERT_NE(LinkOf(ab, ba), nullptr);
  EXPECT_EQ(LinkOf(ab, ba), LinkOf(ba, ab));
  EXPECT_EQ(LinkOf(ab, c->edges[kLeft]), nullptr);
  EXPECT_EQ(nav->GetLink(a, b), LinkOf(ab, ba));
  EXPECT_EQ(nav->GetLink(a, c), nullptr);
  nav->RemoveAllLinks(ab);
  EXPECT_EQ(LinkOf(ab, ba), nullptr);
  EXPECT_TRUE(ab->connectedEdges.empty());
  EXPECT_TRUE(nav->navLinks.empty());
  nav->Reconfigure();
  ASSERT_NE(LinkOf(ab, ba), nullptr);
  EXPECT_EQ(nav->navLinks.size(), 1u);
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildAfterEveryKindOfChangeBetweenRebuilds) {
  // The rebuild keeps each edge's inputs from one call to the next and writes the edges only where its
  // result changed: every way a level changes between two rebuilds must reach it.
  struct Case {
    const char* change;
    std::function<void(std::mt19937&)> apply;
  };
  const Case cases[] = {
      {"nothing", [](std::mt19937&) {}},
      {"every face refreshed where it was", [&](std::mt19937&) { RefreshAll(); }},
      {"faces moved along the view and across",
       [&](std::mt19937& random) {
         for (std::size_t i = 0; i < faces.size(); i += 5) {
           NavFace* face = faces[i].get();
           const int step = std::uniform_int_distribution<int>(-1, 1)(random);
           face->UpdatePositionAndRotation(face->worldPosition + Vector3(0.5f * static_cast<float>(step), 0, static_cast<float>(step)),
                                           face->worldRotation);
         }
         RefreshAll();
       }},
      {"faces slid across the screen, keeping their depth and so the edge order",
       [&](std::mt19937&) {
         for (std::size_t i = 0; i < faces.size(); i += 17) {
           NavFace* face = faces[i].get();
           face->UpdatePositionAndRotation(face->worldPosition + Vector3(1, 0, -1), face->worldRotation);
         }
         RefreshAll();
       }},
      {"faces turned in place, so their edges face the camera otherwise", [&](std::mt19937&) {
         for (std::size_t i = 0; i < faces.size(); i += 3) {
           NavFace* face = faces[i].get();
           const Quaternion turn = i % 2 == 0 ? Quaternion::Euler(0, 90, 0) : Quaternion::Euler(180, 0, 0);
           face->UpdatePositionAndRotation(face->worldPosition, turn * face->worldRotation);
         }
         RefreshAll();
       }},
      {"one face moved by a hair", [&](std::mt19937&) {
         NavFace* face = faces[faces.size() / 2].get();
         face->UpdatePositionAndRotation(face->worldPosition + Vector3(0.2f, 0, 0), face->worldRotation);
         RefreshAll();
       }},
      {"faces added", [&](std::mt19937&) {
         for (int i = 0; i < 6; ++i) Add(Vector3(static_cast<float>(i), 0, 0.5f), Quaternion::identity, 0);
         RefreshAll();
       }},
      {"faces unregistered", [this](std::mt19937&) {
         for (std::size_t i = 0; i < faces.size(); i += 9) nav->UnRegisterNavFace(faces[i].get());
       }},
      {"faces destroyed", [this](std::mt19937&) {
         for (std::size_t i = faces.size() - 1; i > 0; i -= std::min<std::size_t>(i, 11)) faces.erase(faces.begin() + static_cast<std::ptrdiff_t>(i));
       }},
      {"faces destroyed and others made in their place", [&](std::mt19937&) {
         std::vector<Vector3> at;
         for (std::size_t i = 0; i < faces.size(); i += 13) at.push_back(faces[i]->worldPosition);
         for (std::size_t i = 0; i < faces.size(); i += 12) faces.erase(faces.begin() + static_cast<std::ptrdiff_t>(i));
         for (const Vector3& p : at) Add(p + Vector3(0, 0, 1), Quaternion::identity, 0);
         RefreshAll();
       }},
      {"faces put off screen and their kind changed, written directly", [this](std::mt19937&) {
         for (std::size_t i = 0; i < faces.size(); i += 6) faces[i]->offScreen = !faces[i]->offScreen;
         for (std::size_t i = 3; i < faces.size(); i += 10) faces[i]->navFaceType = NavFace::NavFaceType::Ladder;
       }},
      {"faces put off screen or back on, written directly and nothing else", [this](std::mt19937&) {
         for (std::size_t i = 2; i < faces.size(); i += 7) faces[i]->offScreen = !faces[i]->offScreen;
       }},
      {"ladders' up on screen turned toward the camera or away, written directly and nothing else", [this](std::mt19937&) {
         for (const auto& face : faces)
           if (face->navFaceType == NavFace::NavFaceType::Ladder) {
             const Vector3 up = face->screenUp;
             face->screenUp = Vector3(up.x, up.y, -up.z);
           }
       }},
      {"a face freed and another made at its address, alike but for its off-screen flag", [this](std::mt19937&) {
         // Not refreshed, so that nothing written after either was made tells them apart: only the freeing can.
         const Vector3 at(0.5f, 1.0f, -0.5f);
         NavFace* face = Add(at, Quaternion::identity, 0);
         nav->Reconfigure();
         face->~NavFace();
         new (face) NavFace(at, Quaternion::identity, false, true);
         face->SetupAsFlat();
         nav->RegisterNavFace(face);
       }},
      {"a face's depth written directly", [this](std::mt19937&) {
         for (std::size_t i = 0; i < faces.size(); i += 4) faces[i]->cameraSpacePosition.z += 3.0f;
       }},
      {"links removed by hand", [this](std::mt19937&) {
         for (std::size_t i = 0; i < nav->navEdges.size(); i += 3) nav->RemoveAllLinks(nav->navEdges[i]);
       }},
      {"zones moved as a carried face's are", [this](std::mt19937&) {
         for (std::size_t i = 0; i < nav->navEdges.size(); i += 2) nav->navEdges[i]->screenZone = nullptr;
         nav->NoteEdgeOutputsEdited();
       }},
      {"the edge order shuffled from outside", [this](std::mt19937& random) {
         std::shuffle(nav->navEdges.begin(), nav->navEdges.end(), random);
       }},
  };
  const auto makeLevel = [this] { MakeKeptLevel(400, 31); };
  for (const Case& c : cases) {
    makeLevel();
    std::mt19937 random(7);
    const std::vector<NavEdge*> before = nav->navEdges;
    c.apply(random);
    const bool sameEdges = nav->navEdges == before;
    ExpectSameAsGridRebuild(c.change);
    faces.clear();
    if (!sameEdges) continue;  // edges went or came: there is no kept result to start from
    // The same change again from the kept result, checking what the edges' own lists lead to.
    makeLevel();
    std::mt19937 again(7);
    c.apply(again);
    ExpectSameAsGridRebuildWithTheLinksBeside(c.change);
    faces.clear();
  }
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildAcrossRoundsOfTheSameChange) {
  // The rebuild keeps its depth-ordered arrays between calls and mends only what a change reached: each
  // change runs three times, each round from the arrays the last one kept, the plain rebuild between.
  const RoundCase cases[] = {
      {"every face nudged along the view and back, as a turning camera moves them",
       [&](int round) { MoveEveryNthFace(2, Vector3(0.3f, -0.3f, 0.3f) * (round % 2 == 0 ? 1.0f : -1.0f)); }},
      {"one face slid across the screen, its depth and so the order kept",
       [&](int) {
         NavFace* face = faces[faces.size() / 3].get();
         face->UpdatePositionAndRotation(face->worldPosition + Vector3(0.25f, 0, -0.25f), face->worldRotation);
         RefreshAll();
       }},
      {"edges moved on their faces and refreshed alone, so no depth and no order changes",
       [this](int round) {
         for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 4)
           for (NavEdge* edge : faces[i]->edges) {
             edge->localPosition = edge->localPosition * 1.4f;
             edge->UpdateVectors();
           }
       }},
      {"the grid made again with another zone size",
       [this](int round) {
         nav->camNavSpace.numZonesPerUnit = round % 2 == 0 ? 3 : 2;
         nav->RecreateScreenZones();
       }},
      {"the plain rebuild run from outside", [this](int) { GridRebuild(*nav); }},
      {"faces' kinds and screen flags written directly, their depths kept",
       [this](int round) {
         for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 5) faces[i]->offScreen = !faces[i]->offScreen;
         for (std::size_t i = 1; i < faces.size(); i += 8)
           faces[i]->navFaceType = round % 2 == 0 ? NavFace::NavFaceType::Stairs : NavFace::NavFaceType::Flat;
       }},
      {"faces' depths written directly and back, the edges' sort keys kept",
       [this](int round) {
         for (std::size_t i = 0; i < faces.size(); i += 3) faces[i]->cameraSpacePosition.z += round % 2 == 0 ? 2.0f : -2.0f;
       }},
      {"edges refreshed twice between rebuilds, the second move taking them elsewhere",
       [this](int round) {
         for (const float scale : {1.5f, 0.8f})
           for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 3)
             for (NavEdge* edge : faces[i]->edges) {
               edge->localPosition = edge->localPosition * scale;
               edge->UpdateVectors();
             }
       }},
      {"a few faces moved past their neighbours in depth, then those neighbours moved",
       [&](int round) {
         // A key left stale in one round hides the descent the next round makes.
         for (std::size_t i = static_cast<std::size_t>(round) * 7; i < faces.size(); i += 23) {
           NavFace* face = faces[i].get();
           face->UpdatePositionAndRotation(face->worldPosition + Vector3(0, 0, round % 2 == 0 ? 0.6f : -0.4f), face->worldRotation);
         }
         RefreshAll();
       }},
      {"a face unregistered, then moved and its edges refreshed after the slots were made without them",
       [this](int round) {
         NavFace* face = faces[faces.size() / 2].get();
         if (round == 0) {
           nav->UnRegisterNavFace(face);
           return;
         }
         // Its edges still name a slot, now another edge's.
         face->UpdatePositionAndRotation(face->worldPosition + Vector3(3.0f, 0, 0), face->worldRotation);
         for (NavEdge* edge : face->edges) edge->UpdateVectors();
       }},
  };
  PlayRounds(cases, 37, [this](const std::string& label) { ExpectSameAsGridRebuild(label); });
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhileTheKeptZonesAreMended) {
  // The rebuild keeps its zones and test sets while the order holds and mends them for the refreshed edges:
  // each round takes two steps with a rebuild between, so the second mends what the first mended, and the
  // plain rebuild checks the second, zones counted too. Edges moved on their faces keep their faces' depths,
  // and so the order; a face moved does not, even square to the view, where depths tie.
  const auto twice = [this](const std::function<void(int step)>& step) {
    step(0);
    nav->Reconfigure();
    step(1);
  };
  const RoundCase cases[] = {
      {"edges of a few faces moved across zone borders",
       [&](int round) {
         twice([&](int step) { MoveEdges(9, static_cast<std::size_t>(round), Vector3(step == 0 ? 0.3f : -0.2f, 0, 0.1f)); });
       }},
      {"edges of a few faces moved to an empty part of the screen or off the grid, and back",
       [&](int round) {
         const float far = round == 1 ? 60.0f : 12.0f;
         twice([&](int step) { MoveEdges(11, 0, Vector3(step == 0 ? far : -far, 0, 0)); });
       }},
      {"a wide tolerance, so zones share their neighbours' edges, and edges of a few faces moved",
       [&](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
         twice([&](int step) { MoveEdges(7, static_cast<std::size_t>(step), Vector3(0.15f, 0, step == 0 ? 0.2f : -0.1f)); });
       }},
      {"a wide tolerance, and edges of a few faces nudged, most of them staying in their zones",
       [&](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
         twice([&](int step) { MoveEdges(3, static_cast<std::size_t>(round), Vector3(step == 0 ? 0.08f : -0.05f, 0, 0.04f)); });
       }},
      {"a wide tolerance, and edges of a few faces moved off to an empty part of the screen, emptying zones, and back",
       [&](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
         twice([&](int step) { MoveEdges(13, static_cast<std::size_t>(round), Vector3(step == 0 ? 12.0f : -12.0f, 0, 0)); });
       }},
      {"a wide tolerance, and a few faces' depths written directly, their edges staying where they are",
       [&](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
         twice([&](int step) {
           for (std::size_t i = static_cast<std::size_t>(round + step); i < faces.size(); i += 23)
             faces[i]->cameraSpacePosition.z += step == 0 ? 1.5f : -0.5f;
         });
       }},
      {"the tolerance changed, then edges of other faces moved",
       [&](int round) {
         twice([&](int step) {
           if (step == 0) nav->flatSpaceTolerance = round % 2 == 0 ? 0.24f : 0.09f;
           MoveEdges(step == 0 ? 13 : 10, 1, Vector3(0.2f, 0, 0));
         });
       }},
      {"edges moved on their faces toward and away from their zones' borders",
       [&](int round) {
         twice([&](int step) {
           for (std::size_t i = static_cast<std::size_t>(round + step); i < faces.size(); i += 8)
             for (NavEdge* edge : faces[i]->edges) {
               edge->localPosition = edge->localPosition * (step == 0 ? 1.3f : 0.9f);
               edge->UpdateVectors();
             }
         });
       }},
      {"a few faces moved in depth past their neighbours, then edges of others moved",
       [&](int) {
         twice([&](int step) {
           if (step == 0)
             MoveEveryNthFace(17, Vector3(0, 0, 0.6f));
           else
             MoveEdges(10, 3, Vector3(0.25f, 0, 0));
         });
       }},
      {"a few faces moved along the view past what they meet on screen, the order moving each time",
       [&](int round) {
         twice([&](int step) {
           MoveEveryNthFace(9 + static_cast<std::size_t>(round), Vector3(1, -1, 1) * (step == 0 ? 1.5f : -1.0f));
         });
       }},
      {"faces' depths written directly, then edges of a few faces moved",
       [&](int round) {
         twice([&](int step) {
           if (step == 0)
             for (std::size_t i = 0; i < faces.size(); i += 3) faces[i]->cameraSpacePosition.z += round % 2 == 0 ? 2.0f : -2.0f;
           else
             MoveEdges(12, 0, Vector3(0.3f, 0, 0));
         });
       }},
      {"faces gathered onto one spot, then their edges moved together, crowding the zones they reach",
       [&](int) {
         twice([&](int step) {
           if (step == 0) {
             for (std::size_t i = 0; i < faces.size(); i += 6)
               faces[i]->UpdatePositionAndRotation(Vector3(1, 0, 1), faces[i]->worldRotation);
             RefreshAll();
           } else {
             MoveEdges(6, 0, Vector3(3.0f, 0, 0));
           }
         });
       }},
  };
  PlayRounds(cases, 41, [this](const std::string& label) {
    ExpectSameAsGridRebuild(label);
    EXPECT_EQ(static_cast<std::size_t>(nav->lastRebuild().usedZones), nav->camNavSpace.usedScreenZones().size()) << label;
  });
}

TEST_F(NavRebuildTest, ARebuildOfAnUnchangedLevelLeavesEveryEdgeAsTheLastOneAndStillMovesTheRevision) {
  UseIsometricCamera();
  AddNavWithRoomyPools();
  Generate(300, 41);
  nav->Reconfigure();
  const RebuildResult first = ResultOf(*nav, nav->lastRebuild().candidatePairs);
  const std::vector<NavEdgeLink*> links = nav->navLinks;
  const std::uint64_t revision = nav->linkRevision();
  nav->Reconfigure();
  EXPECT_NE(nav->linkRevision(), revision);
  EXPECT_EQ(ResultOf(*nav, nav->lastRebuild().candidatePairs), first);
  EXPECT_EQ(nav->navLinks, links);  // the same records, in the same order
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhileLinksComeAndGoAmongTheKeptOnes) {
  // Faces from the middle of the level lift off and settle back over a run of rebuilds, as sliders do:
  // their links vanish and come back amid links that stay, so the kept link records change hands from one
  // rebuild to the next. Each run of steps is checked against the plain rebuild at its end.
  const std::vector<std::vector<std::size_t>> lifted = {
      {100, 101, 102}, {101, 102, 230}, {}, {230, 231, 300, 301}, {100}, {150, 151, 152, 153, 154}, {}, {300}};
  const auto makeLevel = [this] { MakeKeptLevel(400, 31); };
  std::vector<Vector3> home;
  std::vector<std::vector<std::tuple<int, int>>> pairsAtStep;
  for (std::size_t steps = 1; steps <= lifted.size(); ++steps) {
    const std::string label = std::to_string(steps) + " steps";
    makeLevel();
    home.clear();
    for (const auto& face : faces) home.push_back(face->worldPosition);
    for (std::size_t step = 0; step < steps; ++step) {
      for (std::size_t i = 0; i < faces.size(); ++i) {
        const bool up = std::find(lifted[step].begin(), lifted[step].end(), i) != lifted[step].end();
        faces[i]->UpdatePositionAndRotation(home[i] + Vector3(0, up ? 0.75f : 0.0f, 0), faces[i]->worldRotation);
      }
      nav->DirtyAllNavFaces();
      nav->UpdateFaceCameraPositionAndEdgeVectors();
      if (step + 1 < steps) nav->Reconfigure();
    }
    // The last step, rebuilt from the kept result of the ones before.
    const std::vector<NavEdge*> order = nav->navEdges;
    nav->Reconfigure();
    const RebuildResult packed = ResultOf(*nav, nav->lastRebuild().candidatePairs);
    const auto records = LinkRecordsBesideOf(*nav);
    std::vector<std::tuple<int, int>> pairs;
    for (const auto& link : packed.links) pairs.emplace_back(std::get<0>(link), std::get<1>(link));
    pairsAtStep.push_back(pairs);
    nav->navEdges = order;
    const RebuildResult plain = GridRebuild(*nav);
    EXPECT_EQ(packed.links, plain.links) << label;
    EXPECT_EQ(packed.edges, plain.edges) << label;
    EXPECT_EQ(records, LinkRecordsBesideOf(*nav)) << label;
    faces.clear();
  }
  // The steps did make and drop links in the middle of the creation order, not only at its end.
  for (std::size_t step = 1; step < pairsAtStep.size(); ++step) {
    const auto& before = pairsAtStep[step - 1];
    const auto& now = pairsAtStep[step];
    std::size_t common = 0;
    while (common < before.size() && common < now.size() && before[common] == now[common]) ++common;
    EXPECT_LT(common + 50, std::min(before.size(), now.size())) << "step " << step;
  }
}


TEST_F(NavRebuildTest, KeptLinksAreThoseOfThePlainRebuildWhenAFewFacesMoveAfterMostDid) {
  // A rebuild whose order moved at most places reads each edge's last place at every place; the next, with a
  // few faces moved past their neighbours in depth, reads it afresh only where its own places moved. Nothing
  // the first read may be left at a place the second did not move.
  MakeKeptLevel(400, 41);
  for (int round = 0; round < 3; ++round) {
    MoveEveryNthFace(2, Vector3(0.3f, -0.3f, 0.3f) * (round % 2 == 0 ? 1.0f : -1.0f));
    nav->Reconfigure();
    for (std::size_t i = static_cast<std::size_t>(round) * 5; i < faces.size(); i += 37) {
      NavFace* face = faces[i].get();
      face->UpdatePositionAndRotation(face->worldPosition + Vector3(0, 0, round % 2 == 0 ? 0.6f : -0.6f), face->worldRotation);
    }
    RefreshAll();
    ExpectKeptRebuildAsPlain("round " + std::to_string(round));
  }
}

TEST_F(NavRebuildTest, KeptLinksAreThoseOfThePlainRebuildWhereTheirKindEndsFactsOrPlaceChanged) {
  // A link whose pair stays linked keeps its record from one rebuild to the next and is written only where
  // what it holds changed: each change below alters kept links in one of those ways, three rounds running.
  std::vector<Vector3> home;
  const RoundCase cases[] = {
      {"faces' kinds written directly, so their kept links change kind",
       [this](int round) {
         for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 6)
           faces[i]->navFaceType = round % 2 == 0 ? NavFace::NavFaceType::Stairs : NavFace::NavFaceType::Flat;
       }},
      {"faces moved along the view, so kept links meet only on screen and move in the list",
       [&](int round) { MoveEveryNthFace(3, Vector3(1, -1, 1) * (round % 2 == 0 ? 0.5f : -0.5f)); }},
      {"a face taken away from the rest and slid on across the screen, linked to nothing",
       [&](int round) {
         NavFace* face = faces[faces.size() / 2].get();
         face->UpdatePositionAndRotation(Vector3(10.0f + 0.35f * static_cast<float>(round), 10.0f, -10.0f - 0.35f * static_cast<float>(round)), face->worldRotation);
         RefreshAll();
       }},
      {"the nearest faces lifted off and back, so every later link moves in the list",
       [&](int round) {
         if (home.empty())
           for (const auto& face : faces) home.push_back(face->worldPosition);
         std::vector<std::size_t> nearest(faces.size());
         for (std::size_t i = 0; i < nearest.size(); ++i) nearest[i] = i;
         std::sort(nearest.begin(), nearest.end(), [this](std::size_t a, std::size_t b) {
           return faces[a]->cameraSpacePosition.z < faces[b]->cameraSpacePosition.z;
         });
         for (std::size_t n = 0; n < 12; ++n) {
           const std::size_t i = nearest[n];
           faces[i]->UpdatePositionAndRotation(home[i] + Vector3(0, round % 2 == 0 ? 0.75f : 0.0f, 0), faces[i]->worldRotation);
         }
         RefreshAll();
       }},
  };
  PlayRounds(cases, 43, [&](const std::string& label) { ExpectKeptRebuildAsPlain(label); }, [&] { home.clear(); });
}

TEST_F(NavRebuildTest, KeptEdgesAreWrittenWhereTheirLinksComeBackInAnotherOrder) {
  // Faces moved along the view keep their place on screen, so some edges keep every link they had and only
  // meet them in another order: such an edge is written again though no link of it came or went.
  const auto connectedById = [this] {
    std::map<int, std::vector<int>> connected;
    for (const NavEdge* edge : nav->navEdges)
      for (const NavEdge* other : edge->connectedEdges) connected[edge->id].push_back(other->id);
    return connected;
  };
  const std::pair<std::size_t, float> moves[] = {{3, 0.5f}, {5, 1.0f}};
  for (const auto& [every, by] : moves) {
    const std::string label = "every " + std::to_string(every) + "th face moved by " + std::to_string(by);
    MakeKeptLevel(400, 31);
    const auto before = connectedById();
    MoveEveryNthFace(every, Vector3(1, -1, 1) * by);
    ExpectKeptRebuildAsPlain(label);
    // The level shows the case: an edge with the same links in another order.
    int reordered = 0;
    for (const auto& [id, now] : connectedById()) {
      const auto was = before.find(id);
      if (was != before.end() && was->second != now && std::is_permutation(now.begin(), now.end(), was->second.begin(), was->second.end()))
        ++reordered;
    }
    EXPECT_GT(reordered, 0) << label;
    faces.clear();
  }
}

TEST_F(NavRebuildTest, KeptLinksGoWhereTheirFaceIsTakenAwayAndNoOtherLinkComes) {
  // A face taken far off from a small level: its links go and none come, so every link left is one the last
  // rebuild had. The ends of the links that went must still be written, also where no mark of theirs moves
  // with it (a wall's link to the face above it marks neither edge as connected downwards).
  struct Case {
    const char* level;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a row of three faces, the end one taken", [this] {
         for (int i = 0; i < 3; ++i) Add(Vector3(static_cast<float>(i), 0, 0), Quaternion::identity, 0);
       }},
      {"two faces and a wall under the first, the wall taken", [this] {
         for (int i = 0; i < 2; ++i) Add(Vector3(static_cast<float>(i), 0, 0), Quaternion::identity, 0);
         Add(Vector3(0, -0.5f, -0.5f), Quaternion::Euler(-90, 0, 0), 0);
       }},
  };
  UseIsometricCamera();
  AddNav();
  NavService::Instance();
  for (const Case& c : cases) {
    c.make();
    RefreshAll();
    nav->Reconfigure();
    nav->Reconfigure();
    const std::size_t linksBefore = nav->navLinks.size();
    NavFace* taken = faces.back().get();
    taken->UpdatePositionAndRotation(Vector3(30, 10, -30), taken->worldRotation);
    RefreshAll();
    const std::vector<NavEdge*> order = nav->navEdges;
    nav->Reconfigure();
    const RebuildResult packed = ResultOf(*nav, nav->lastRebuild().candidatePairs);
    const auto records = LinkRecordsBesideOf(*nav);
    EXPECT_LT(packed.links.size(), linksBefore) << c.level;
    nav->navEdges = order;
    const RebuildResult plain = GridRebuild(*nav);
    ExpectSameLinks(packed, plain, c.level);
    EXPECT_EQ(records, LinkRecordsBesideOf(*nav)) << c.level;
    for (const auto& face : faces) nav->UnRegisterNavFace(face.get());
    faces.clear();
  }
}

TEST_F(NavRebuildTest, KeptPoolsHoldAsManyLinksAndRecordsAsThePlainRebuildTakes) {
  // Kept rebuilds free the slots of links that went and take slots for those that came, instead of
  // emptying the pools: the pools must then be as full as after the plain rebuild, which shows in how many
  // links and records can still be had from them.
  const auto untilDry = [this] {
    LogCapture quiet;
    NavEdge* a = nav->navEdges[0];
    NavEdge* b = nav->navEdges[1];
    int records = 0;
    while (nav->GetConnectionResults(*a, *b) != nullptr) ++records;
    int links = 0;
    while (HandLink(*nav, a, b) != nullptr) ++links;
    return std::pair<int, int>{links, records};
  };
  const std::vector<std::vector<std::size_t>> lifted = {{}, {100, 101, 102, 103}, {0, 1, 2, 200, 201}};
  for (std::size_t step = 0; step < lifted.size(); ++step) {
    // Links go in the first rebuild and come back in the second.
    for (const bool settleBack : {false, true}) {
      const std::string label = "step " + std::to_string(step) + (settleBack ? ", back" : ", lifted");
      MakeKeptLevel(400, 47, 3000);
      std::vector<Vector3> home;
      for (const auto& face : faces) home.push_back(face->worldPosition);
      for (int pass = 0; pass <= (settleBack ? 1 : 0); ++pass) {
        for (const std::size_t i : lifted[step])
          faces[i]->UpdatePositionAndRotation(home[i] + Vector3(0, pass == 0 ? 0.75f : 0.0f, 0), faces[i]->worldRotation);
        RefreshAll();
        nav->Reconfigure();
      }
      ASSERT_FALSE(nav->lastRebuild().poolRanDry) << label;
      const std::vector<NavEdge*> order = nav->navEdges;
      const auto packed = untilDry();
      nav->navEdges = order;
      GridRebuild(*nav);
      EXPECT_EQ(packed, untilDry()) << label;
      faces.clear();
    }
  }
}

TEST_F(NavRebuildTest, KeptEdgesTakeTheirNewZoneWhereNothingElseOfThemChanged) {
  // A platform's edges slid a little on screen keep every link among its own faces, and a lone face has
  // none, so an edge of theirs that crosses a zone border changes nothing but its zone. The kept rebuild
  // finds such an edge by comparing the edges with the last ones a run at a time; sliding them one face at
  // a time puts it at every place in a run.
  UseIsometricCamera();
  AddNav();
  NavService::Instance();
  constexpr int kPlatforms = 6;
  constexpr int kLone = 100;
  for (int p = 0; p < kPlatforms; ++p)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        Add(Vector3(static_cast<float>(p * 5 + i), static_cast<float>(-(p % 3)), static_cast<float>(j)), Quaternion::identity, 0);
  for (int n = 0; n < kLone; ++n)
    Add(Vector3(static_cast<float>(n % 10 * 3), static_cast<float>(-(n % 4)), static_cast<float>(6 + n / 10 * 3)),
        Quaternion::identity, 0);
  RefreshAll();
  nav->Reconfigure();
  nav->Reconfigure();
  ASSERT_GT(nav->navEdges.size(), 256u);  // several runs
  const auto zonesAndLinks = [this] {
    std::map<int, std::pair<const ScreenZone*, std::vector<int>>> seen;
    for (const NavEdge* edge : nav->navEdges) {
      std::vector<int> connected;
      for (const NavEdge* other : edge->connectedEdges) connected.push_back(other->id);
      seen[edge->id] = {edge->screenZone, connected};
    }
    return seen;
  };
  int zoneOnly = 0;
  // The edges move on their faces, which keeps the faces' depths and so the order.
  const auto slide = [&](const std::vector<NavEdge*>& edges, const std::string& label) {
    const auto before = zonesAndLinks();
    for (NavEdge* edge : edges) {
      edge->localPosition = edge->localPosition + Vector3(0.2f, 0, 0);
      edge->UpdateVectors();
    }
    ExpectKeptRebuildAsPlain(label);
    for (const auto& [id, now] : zonesAndLinks()) {
      const auto& was = before.at(id);
      if (was.first != now.first && was.second == now.second) ++zoneOnly;
    }
  };
  for (int p = 0; p < kPlatforms; ++p) {
    std::vector<NavEdge*> edges;
    for (int f = p * 9; f < p * 9 + 9; ++f)
      for (NavEdge* edge : faces[static_cast<std::size_t>(f)]->edges) edges.push_back(edge);
    slide(edges, "platform " + std::to_string(p));
  }
  // One edge of every 20th lone face at a time: edges that far apart in the order lie in different runs.
  constexpr int kApart = 20;
  for (std::size_t side = 0; side < 4; ++side)
    for (int first = 0; first < kApart; ++first) {
      std::vector<NavEdge*> edges;
      for (int n = first; n < kLone; n += kApart) edges.push_back(faces[static_cast<std::size_t>(kPlatforms * 9 + n)]->edges[side]);
      slide(edges, "side " + std::to_string(side) + " of every " + std::to_string(kApart) + "th lone face from " + std::to_string(first));
    }
  // The level shows the case.
  EXPECT_GT(zoneOnly, 0);
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhereWhatTheRejectsReadChangedALittle) {
  // A rebuild keeps each edge's close members from the last one while nothing the rejects read changed:
  // changes too small to move an edge to another zone, each of which makes some pair pass or fail the
  // rejects that did not before.
  const RoundCase cases[] = {
      {"nothing changed", [](int) {}},
      {"edges of a few faces moved just out of their partners' reach, then back within it",
       [&](int round) { MoveEdges(3, 0, Vector3(round == 0 ? 0.12f : -0.06f, 0, 0)); }},
      {"one edge of a face nudged in each round, the rest of its zone kept",
       [&](int round) {
         NavEdge* edge = faces[faces.size() / 2]->edges[static_cast<std::size_t>(round) % 4];
         edge->localPosition = edge->localPosition + Vector3(0.04f, 0, -0.03f);
         edge->UpdateVectors();
       }},
      {"a wide tolerance, so many members pass an edge's rejects, and then nothing changed",
       [this](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
       }},
      {"the tolerance alone widened, narrowed and widened again",
       [this](int round) { nav->flatSpaceTolerance = round == 0 ? 0.24f : (round == 1 ? 0.09f : 0.16f); }},
      {"faces' depths written directly by a little, past their neighbours', their edges' screen places kept",
       [this](int round) {
         for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 4)
           faces[i]->cameraSpacePosition.z += round % 2 == 0 ? 0.05f : -0.08f;
       }},
      {"a wide tolerance, so zones share their neighbours' edges, and most faces' depths written directly, so "
       "every set is made again where it was",
       [this](int round) {
         if (round == 0) nav->flatSpaceTolerance = 0.24f;
         for (std::size_t i = 0; i < faces.size(); ++i)
           if (i % 5 != static_cast<std::size_t>(round))
             faces[i]->cameraSpacePosition.z += round % 2 == 0 ? 0.3f : -0.2f;
       }},
  };
  PlayRounds(cases, 43, [this](const std::string& label) { ExpectSameAsGridRebuild(label); });
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhereWhatThePairRulesReadChangedAndTheRejectsDidNot) {
  // A rebuild keeps the rules' bits of each edge's close members while their set holds: changes that leave
  // every edge's screen place and depth, and so every reject, as they were, but change a pair's facts. The
  // edges are few, so that their sets are mended, not made again with every other.
  const auto turnEdges = [this](int round, const Quaternion& turn) {
    for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 7)
      for (NavEdge* edge : faces[i]->edges) {
        edge->localRotation = edge->localRotation * turn;
        edge->UpdateVectors();
      }
  };
  const RoundCase cases[] = {
      {"the world tolerance alone widened past the twins' distance, put back and widened again",
       [this](int round) { nav->worldSpaceTolerance = round == 1 ? 0.12f : 4.0f; }},
      {"edges turned about their up where they stand and refreshed alone",
       [&](int round) { turnEdges(round, Quaternion::Euler(0, round % 2 == 0 ? 180.0f : 90.0f, 0)); }},
      {"edges tipped about their forward where they stand and refreshed alone",
       [&](int round) { turnEdges(round, Quaternion::Euler(0, 0, 180.0f)); }},
      {"edges' closed marks flipped and refreshed alone",
       [this](int round) {
         for (std::size_t i = static_cast<std::size_t>(round); i < faces.size(); i += 6)
           for (NavEdge* edge : faces[i]->edges) {
             edge->isClosedEdge = !edge->isClosedEdge;
             edge->UpdateVectors();
           }
       }},
  };
  PlayRounds(cases, 47, [this](const std::string& label) { ExpectSameAsGridRebuild(label); });
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhereABlockerComesGoesOrMovesBetweenRebuilds) {
  // A blocker the rebuild does not hear of changes which pair ends an edge's set: an edge whose first
  // valid pair is now blocked goes on to members the last rebuild did not test.
  world.Renew();
  SetUp();
  UseIsometricCamera();
  GameObject* wall = Make("Wall");  // collected when the service initialises
  wall->transform()->SetPosition({0.5f, 0, 0});
  wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  wall->AddComponent<NavBlockerPlane>()->width = 12;
  AddNavWithRoomyPools();
  Generate(400, 53);
  nav->Reconfigure();
  nav->Reconfigure();
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"the wall taken away", [wall] { wall->SetActive(false); }},
      {"nothing changed", [] {}},
      {"the wall put back", [wall] { wall->SetActive(true); }},
      {"the wall moved across the level", [wall] { wall->transform()->SetPosition({-1.5f, 0, 0}); }},
      {"the wall turned", [wall] { wall->transform()->SetRotation(Quaternion::identity); }},
      {"the wall taken away again", [wall] { wall->SetActive(false); }},
  };
  for (const auto& step : steps) {
    step.apply();
    ExpectSameAsGridRebuild(step.change);
  }
}

TEST_F(NavRebuildTest, AnEdgeMovedPastTheToleranceAndBackLosesItsLinkAndFindsItAgain) {
  // Two floor tiles side by side, a third beyond: the middle one's edge toward the first is moved along its
  // face just past the screen tolerance and back within it, nothing else of their zone changing; then the
  // same with the first tile's depth written past the middle one's, so the pair is tested from the other
  // side.
  AddNav();
  NavService::Instance();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  Flat({2, 0, 0});
  nav->Reconfigure();
  NavEdge* ab = a->edges[kRight];
  NavEdge* ba = b->edges[kLeft];
  ASSERT_NE(LinkOf(ab, ba), nullptr);
  const float tolerance = nav->flatSpaceTolerance;
  const auto apart = [&] {
    const float dx = ba->cameraSpacePosition.x - ab->cameraSpacePosition.x;
    const float dy = ba->cameraSpacePosition.y - ab->cameraSpacePosition.y;
    return std::sqrt(dx * dx + dy * dy);
  };
  ASSERT_LT(apart(), 0.01f * tolerance);
  const Vector3 home = ba->localPosition;
  const Vector3 along(0.1f, 0, 0);
  ba->localPosition = home + along;
  ba->UpdateVectors();
  const float perStep = apart();  // the screen distance `along` moves the edge
  ASSERT_GT(perStep, 0.0f);
  const float depth = a->cameraSpacePosition.z;
  // Moves the edge to this many tolerances from its partner on screen, with the first tile this much
  // deeper, and rebuilds from what the last rebuild kept.
  const auto rebuildAt = [&](float reach, float deeper, const std::string& label) {
    ba->localPosition = home + along * (reach * tolerance / perStep);
    ba->UpdateVectors();
    a->cameraSpacePosition.z = depth + deeper;
    nav->Reconfigure();
    const std::vector<NavEdge*> order = nav->navEdges;
    const RebuildResult packed = ResultOf(*nav, nav->lastRebuild().candidatePairs);
    const bool linked = LinkOf(ab, ba) != nullptr;
    EXPECT_EQ(packed, GridRebuild(*nav)) << label;
    nav->navEdges = order;
    return linked;
  };
  const struct {
    float reach;
    bool linked;
  } steps[] = {{0.5f, true}, {1.2f, false}, {0.8f, true}, {1.05f, false}, {0.95f, true}, {0.95f, true}};
  for (const auto& step : steps)
    EXPECT_EQ(rebuildAt(step.reach, 0, "reach " + std::to_string(step.reach)), step.linked) << step.reach;
  for (const float reach : {0.95f, 1.1f, 0.9f, 0.9f}) rebuildAt(reach, 0.5f, "deeper, reach " + std::to_string(reach));
}

TEST_F(NavRebuildTest, LinksAreThoseOfThePlainRebuildWhereEdgesPassingTheRejectsOutnumberTheKeptRoom) {
  // Stacks of faces of every kind along the view, on the same spot of the screen, so that an edge has more
  // members passing its rejects than a rebuild keeps for the next, and links with several of them: rebuilt
  // again unchanged, and with one face's edges moved, the rejects go on from where the kept members end.
  AddStacksAlongTheView(23, false);
  RefreshAll();
  nav->Reconfigure();
  for (int round = 0; round < 4; ++round) {
    if (round == 2)
      for (NavEdge* edge : faces[faces.size() / 2]->edges) {
        edge->localPosition = edge->localPosition * 1.2f;
        edge->UpdateVectors();
      }
    ExpectSameAsGridRebuild("round " + std::to_string(round));
  }
}

}  // namespace

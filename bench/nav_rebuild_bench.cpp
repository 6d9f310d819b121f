// The link rebuild in continuous configuration on generated levels, beside a reference linker that tests every
// edge against every other edge (nearest first) with the same connection test.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <tuple>
#include <vector>

#include "presentation/camera/CameraController.h"
#include "world/nav/NavService.h"

namespace {

std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

}  // namespace

// The replaced global allocator counts heap allocations while a rebuild runs. GCC cannot see that these
// frees belong to the replaced operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// A generated level: platforms of flat faces at random heights, stairs down their fronts, ladders up their
// left sides, and twins pushed along the view so they meet the platform only on screen.
struct Level {
  std::vector<std::unique_ptr<NavFace>> faces;
  NavService* nav = nullptr;
  int flat = 0, stairs = 0, ladders = 0, twins = 0;
};

std::unique_ptr<Level> BuildLevel(int targetFaces) {
  Runtime::Reset();
  Scene* scene = Runtime::Current().CreateScene("Bench");
  auto* rig = GameObject::Create("CameraRig", scene)->AddComponent<CameraController>();
  GameObject* target = GameObject::Create("MovementTarget", scene);
  target->transform()->SetParent(rig->transform(), false);
  target->transform()->SetRotation(Quaternion::Euler(35.26439f, 45.0f, 0.0f));
  rig->cameraMovementTarget = target->transform();
  GameObject* cameraObject = GameObject::Create("Camera", scene);
  cameraObject->transform()->SetParent(target->transform(), false);
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();

  auto level = std::make_unique<Level>();
  level->nav = GameObject::Create("Nav", scene)->AddComponent<NavService>();
  level->nav->continuousConfiguration = true;
  level->nav->navEdgeLinkPoolSize = 20000;
  level->nav->navConnectionResultsPoolSize = 20000;
  NavService::Instance();

  Random::InitState(1234);
  auto add = [&](const Vector3& at, const Quaternion& rotation, int kind) {
    auto face = std::make_unique<NavFace>();
    face->UpdatePositionAndRotation(at, rotation);
    if (kind == 0) face->SetupAsFlat(), ++level->flat;
    if (kind == 1) face->SetupAsStairs(), ++level->stairs;
    if (kind == 2) face->SetupAsLadder(), ++level->ladders;
    level->nav->RegisterNavFace(face.get());
    level->faces.push_back(std::move(face));
  };
  const Vector3 along(1, -1, 1);  // the view direction on the lattice
  // The ground grows with the face count, so the crowding on screen stays alike across sizes.
  const int reach = static_cast<int>(std::lround(5.0 * std::sqrt(targetFaces / 250.0)));
  while (static_cast<int>(level->faces.size()) < targetFaces) {
    const int ox = Random::Range(-reach, reach), oy = Random::Range(-8, 8), oz = Random::Range(-reach, reach);
    const int w = Random::Range(2, 6), d = Random::Range(2, 6);
    const bool twin = Random::Range(0, 10) < 3;
    const int shift = Random::Range(1, 4) * (Random::Range(0, 2) == 0 ? -1 : 1);
    for (int copy = 0; copy < (twin ? 2 : 1); ++copy) {
      const Vector3 origin = copy == 0 ? Vector3(ox, oy, oz) : Vector3(ox + w, oy, oz) + along * static_cast<float>(shift);
      if (copy == 1) ++level->twins;
      for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j) add(origin + Vector3(i, 0, j), Quaternion::identity, 0);
      if (copy == 0 && Random::Range(0, 2) == 0) {
        // Stairs down the front, with a landing.
        const Vector3 at = origin + Vector3(0, -0.5f, static_cast<float>(d));
        add(at, Quaternion::identity, 1);
        add(origin + Vector3(0, -1, static_cast<float>(d + 1)), Quaternion::identity, 0);
      }
      if (copy == 0 && Random::Range(0, 3) == 0) {
        // A ladder up the left side, with a landing.
        add(origin + Vector3(-0.5f, -0.5f, 0), Quaternion::LookRotation(Vector3::left), 2);
        add(origin + Vector3(-1, -1, 0), Quaternion::identity, 0);
      }
    }
  }
  level->nav->DirtyAllNavFaces();
  level->nav->UpdateFaceCameraPositionAndEdgeVectors();
  level->nav->Reconfigure();
  return level;
}

using LinkSet = std::set<std::tuple<int, int, int>>;

LinkSet LinksOf(const NavService& nav) {
  LinkSet links;
  for (const NavEdgeLink* link : nav.navLinks)
    links.emplace(std::min(link->a->id, link->b->id), std::max(link->a->id, link->b->id), link->navLinkType);
  return links;
}

// Every edge against every edge, nearest first, with the rebuild's own test and rules.
void AllPairsRebuild(NavService& nav) {
  nav.ClearLinks();
  nav.InsertionSortNavEdges();
  nav.ResetEdgesAndAssignZones();
  nav.offScreenNavEdges.clear();
  for (NavEdge* edge : nav.navEdges) {
    if (edge->flatEdgeConnectedDownwards) continue;
    if (edge->navFace->offScreen)
      nav.offScreenNavEdges.push_back(edge);
    else if (edge->screenZone != nullptr)
      nav.CheckEdgeAgainstSet(edge, nav.navEdges);
  }
  for (std::size_t i = 0; i < nav.offScreenNavEdges.size(); ++i)
    nav.CheckEdgeAgainstSet(nav.offScreenNavEdges[i], nav.offScreenNavEdges);
}

void BM_Rebuild(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  NavService& nav = *level->nav;
  for (int i = 0; i < 3; ++i) nav.Reconfigure();  // warm: every pool, zone and list at its size
  long allocations = 0;
  long iterations = 0;
  for (auto _ : state) {
    g_allocations = 0;
    g_counting = true;
    nav.Reconfigure();
    g_counting = false;
    allocations += g_allocations;
    ++iterations;
  }
  const auto& stats = nav.lastRebuild();
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["edges"] = stats.edges;
  state.counters["links"] = stats.links;
  state.counters["pairs/rebuild"] = stats.candidatePairs;
  state.counters["allocs/rebuild"] = static_cast<double>(allocations) / static_cast<double>(iterations);
  state.counters["time/edge"] = benchmark::Counter(static_cast<double>(stats.edges),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Reset();
}

void BM_AllPairsReference(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  NavService& nav = *level->nav;
  nav.Reconfigure();
  const LinkSet expected = LinksOf(nav);
  const int zonedPairs = nav.lastRebuild().candidatePairs;
  using Clock = std::chrono::steady_clock;
  double allPairsSeconds = 0, rebuildSeconds = 0;
  bool equal = true;
  long pairs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    AllPairsRebuild(nav);
    const auto t1 = Clock::now();
    pairs = nav.lastRebuild().candidatePairs;
    equal = equal && LinksOf(nav) == expected;
    state.PauseTiming();
    const auto t2 = Clock::now();
    nav.Reconfigure();
    const auto t3 = Clock::now();
    state.ResumeTiming();
    allPairsSeconds += std::chrono::duration<double>(t1 - t0).count();
    rebuildSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["edges"] = static_cast<double>(nav.navEdges.size());
  // The shared counter still holds the pairs of the rebuild that ran before the reference.
  state.counters["pairs/rebuild"] = static_cast<double>(pairs - zonedPairs);
  state.counters["links_equal"] = equal ? 1 : 0;
  state.counters["speedup"] = rebuildSeconds > 0 ? allPairsSeconds / rebuildSeconds : 0;
  Runtime::Reset();
}

}  // namespace

BENCHMARK(BM_Rebuild)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairsReference)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

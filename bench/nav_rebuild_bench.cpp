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
#include "support/CountingAllocator.h"
#include "support/GeneratedNavLevel.h"

namespace {

using namespace engine;
using bench::g_allocations;
using bench::g_counting;
using Level = bench::NavLevel;

std::unique_ptr<Level> BuildLevel(int targetFaces) { return bench::BuildNavLevel(targetFaces, true); }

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

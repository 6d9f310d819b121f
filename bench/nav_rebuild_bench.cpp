// The link rebuild in continuous configuration on generated levels, beside a reference linker that tests every
// edge against every other edge (nearest first) with the same connection test.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "presentation/camera/CameraController.h"
#include "world/nav/NavService.h"
#include "support/CountingAllocator.h"
#include "support/ThreadClock.h"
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

// The rebuild's own steps, recording which edges it tests against which set, so the bound below can visit
// exactly the same pairs.
struct CandidatePairs {
  std::vector<float> x, y;          // camera-space x and y of every edge, in depth order
  std::vector<int> tested;          // per tested edge: its index
  std::vector<int> setBegin, setEnd;  // and its set, as a range of members
  std::vector<int> members;         // indices of the set members, set after set
  long pairs = 0;
};

CandidatePairs RecordCandidatePairs(NavService& nav) {
  nav.ClearLinks();
  nav.InsertionSortNavEdges();
  nav.ResetEdgesAndAssignZones();
  nav.camNavSpace.ConfigureScreenZoneNeighbours();
  nav.offScreenNavEdges.clear();
  CandidatePairs out;
  std::unordered_map<const NavEdge*, int> index;
  for (std::size_t i = 0; i < nav.navEdges.size(); ++i) {
    index[nav.navEdges[i]] = static_cast<int>(i);
    out.x.push_back(nav.navEdges[i]->cameraSpacePosition.x);
    out.y.push_back(nav.navEdges[i]->cameraSpacePosition.y);
  }
  auto test = [&](NavEdge* edge, const std::vector<NavEdge*>& set) {
    // The test leaves a set early once a linking rule says so; the pairs after that are not candidates.
    const int before = nav.lastRebuild().candidatePairs;
    nav.CheckEdgeAgainstSet(edge, set);
    const int looked = nav.lastRebuild().candidatePairs - before;
    out.tested.push_back(index[edge]);
    out.setBegin.push_back(static_cast<int>(out.members.size()));
    for (int i = 0; i < looked; ++i) out.members.push_back(index[set[static_cast<std::size_t>(i)]]);
    out.setEnd.push_back(static_cast<int>(out.members.size()));
    out.pairs += looked;
  };
  for (NavEdge* edge : nav.navEdges) {
    if (edge->flatEdgeConnectedDownwards) continue;
    if (edge->navFace->offScreen)
      nav.offScreenNavEdges.push_back(edge);
    else if (edge->screenZone != nullptr)
      test(edge, edge->screenZone->edgeSetWithNeighbours);
  }
  for (std::size_t i = 0; i < nav.offScreenNavEdges.size(); ++i) test(nav.offScreenNavEdges[i], nav.offScreenNavEdges);
  return out;
}

// The pair-touch bound: every candidate pair visited over contiguous x/y arrays, comparing squared distances.
long TouchPairs(const CandidatePairs& c, float tolerance) {
  const float toleranceSq = tolerance * tolerance;
  long close = 0;
  const float* x = c.x.data();
  const float* y = c.y.data();
  const int* members = c.members.data();
  for (std::size_t t = 0; t < c.tested.size(); ++t) {
    const int a = c.tested[t];
    const float ax = x[a], ay = y[a];
    for (int j = c.setBegin[t]; j < c.setEnd[t]; ++j) {
      const int b = members[j];
      const float dx = ax - x[b], dy = ay - y[b];
      close += dx * dx + dy * dy <= toleranceSq ? 1 : 0;
    }
  }
  return close;
}

void BM_Rebuild(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  NavService& nav = *level->nav;
  for (int i = 0; i < 3; ++i) nav.Reconfigure();  // warm: every pool, zone and list at its size
  const CandidatePairs candidates = RecordCandidatePairs(nav);
  nav.Reconfigure();
  long allocations = 0;
  long iterations = 0;
  double rebuildSeconds = 0, boundSeconds = 0;
  long close = 0;
  for (auto _ : state) {
    const auto t0 = bench::ThreadSeconds();
    g_allocations = 0;
    g_counting = true;
    nav.Reconfigure();
    g_counting = false;
    const auto t1 = bench::ThreadSeconds();
    close += TouchPairs(candidates, nav.flatSpaceTolerance);
    const auto t2 = bench::ThreadSeconds();
    rebuildSeconds += (t1 - t0);
    boundSeconds += (t2 - t1);
    allocations += g_allocations;
    ++iterations;
  }
  benchmark::DoNotOptimize(close);
  const auto& stats = nav.lastRebuild();
  const double n = static_cast<double>(iterations);
  state.counters["rebuild_us"] = rebuildSeconds * 1e6 / n;
  state.counters["bound_us"] = boundSeconds * 1e6 / n;
  state.counters["vs_bound"] = boundSeconds > 0 ? rebuildSeconds / boundSeconds : 0;
  state.counters["pairs/bound"] = static_cast<double>(candidates.pairs);
  state.counters["ns/face"] = rebuildSeconds * 1e9 / n / static_cast<double>(level->faces.size());
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["edges"] = stats.edges;
  state.counters["links"] = stats.links;
  state.counters["pairs/rebuild"] = stats.candidatePairs;
  state.counters["allocs/rebuild"] = static_cast<double>(allocations) / static_cast<double>(iterations);
  state.counters["time/edge"] = benchmark::Counter(static_cast<double>(stats.edges),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Reset();
}

// As a camera move does: every face refreshed (its edges too) before each rebuild, the positions nudged and
// put back on alternate frames, timing refresh and rebuild together; the bound is the same pair touch.
void BM_RebuildAllMoved(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  NavService& nav = *level->nav;
  for (int i = 0; i < 3; ++i) nav.Reconfigure();
  const CandidatePairs candidates = RecordCandidatePairs(nav);
  nav.Reconfigure();
  const Vector3 nudge(0.0f, 0.0f, 1e-4f);
  const auto move = [&](const Vector3& step) {
    for (const auto& face : level->faces) face->UpdatePositionAndRotation(face->worldPosition + step, face->worldRotation);
  };
  // Warm as the loop runs, so the buffers reach the sizes both alternate frames need before anything is counted.
  for (int i = 0; i < 4; ++i) {
    move(i % 2 == 0 ? nudge : -nudge);
    nav.DirtyAllNavFaces();
    nav.UpdateFaceCameraPositionAndEdgeVectors();
    nav.Reconfigure();
  }
  long allocations = 0;
  long iterations = 0;
  double refreshSeconds = 0, rebuildSeconds = 0, boundSeconds = 0;
  long close = 0;
  for (auto _ : state) {
    move((iterations % 2 == 0) ? nudge : -nudge);
    const auto t0 = bench::ThreadSeconds();
    g_allocations = 0;
    g_counting = true;
    nav.DirtyAllNavFaces();
    nav.UpdateFaceCameraPositionAndEdgeVectors();
    const auto t1 = bench::ThreadSeconds();
    nav.Reconfigure();
    g_counting = false;
    const auto t2 = bench::ThreadSeconds();
    close += TouchPairs(candidates, nav.flatSpaceTolerance);
    const auto t3 = bench::ThreadSeconds();
    refreshSeconds += (t1 - t0);
    rebuildSeconds += (t2 - t1);
    boundSeconds += (t3 - t2);
    allocations += g_allocations;
    ++iterations;
  }
  benchmark::DoNotOptimize(close);
  const double n = static_cast<double>(iterations);
  state.counters["refresh_us"] = refreshSeconds * 1e6 / n;
  state.counters["rebuild_us"] = rebuildSeconds * 1e6 / n;
  state.counters["bound_us"] = boundSeconds * 1e6 / n;
  state.counters["vs_bound"] = boundSeconds > 0 ? rebuildSeconds / boundSeconds : 0;
  state.counters["with_refresh_vs_bound"] = boundSeconds > 0 ? (refreshSeconds + rebuildSeconds) / boundSeconds : 0;
  state.counters["ns/face"] = (refreshSeconds + rebuildSeconds) * 1e9 / n / static_cast<double>(level->faces.size());
  state.counters["links"] = nav.lastRebuild().links;
  state.counters["allocs/rebuild"] = static_cast<double>(allocations) / n;
  Runtime::Reset();
}

void BM_AllPairsReference(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  NavService& nav = *level->nav;
  nav.Reconfigure();
  const LinkSet expected = LinksOf(nav);
  const int zonedPairs = nav.lastRebuild().candidatePairs;
  double allPairsSeconds = 0, rebuildSeconds = 0;
  bool equal = true;
  long pairs = 0;
  for (auto _ : state) {
    const auto t0 = bench::ThreadSeconds();
    AllPairsRebuild(nav);
    const auto t1 = bench::ThreadSeconds();
    pairs = nav.lastRebuild().candidatePairs;
    equal = equal && LinksOf(nav) == expected;
    state.PauseTiming();
    const auto t2 = bench::ThreadSeconds();
    nav.Reconfigure();
    const auto t3 = bench::ThreadSeconds();
    state.ResumeTiming();
    allPairsSeconds += (t1 - t0);
    rebuildSeconds += (t3 - t2);
  }
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["edges"] = static_cast<double>(nav.navEdges.size());
  // The shared counter still holds the pairs of the rebuild that ran before the reference.
  state.counters["pairs/rebuild"] = static_cast<double>(pairs - zonedPairs);
  state.counters["links_equal"] = equal ? 1 : 0;
  state.counters["allpairs_ms"] = allPairsSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["rebuild_ms"] = rebuildSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["speedup"] = rebuildSeconds > 0 ? allPairsSeconds / rebuildSeconds : 0;
  Runtime::Reset();
}

// The first rebuild of a level just loaded, whose edges stand in the order their faces were registered, far
// from the depth order that every later rebuild starts from.
void BM_FirstRebuild(benchmark::State& state) {
  double seconds = 0;
  double faces = 0, edges = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = bench::BuildNavLevel(static_cast<int>(state.range(0)), true, false);
    state.ResumeTiming();
    const auto t0 = bench::ThreadSeconds();
    level->nav->Reconfigure();
    seconds += bench::ThreadSeconds() - t0;
    state.PauseTiming();
    faces = static_cast<double>(level->faces.size());
    edges = static_cast<double>(level->nav->navEdges.size());
    Runtime::Reset();
    level.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["faces"] = faces;
  state.counters["edges"] = edges;
  state.counters["first_ms"] = seconds * 1e3 / n;
  state.counters["ns/face"] = seconds * 1e9 / n / faces;
}

}  // namespace

BENCHMARK(BM_Rebuild)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAllMoved)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairsReference)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstRebuild)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

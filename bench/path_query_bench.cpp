// Path queries on the generated levels of the link-rebuild benchmark: short, long and unreachable targets,
// with the time and the heap allocations of one query and the caller's copy of its result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "presentation/camera/CameraController.h"
#include "world/nav/NavService.h"
#include "support/CountingAllocator.h"
#include "support/ThreadClock.h"
#include "support/GeneratedNavLevel.h"
#include "world/path/AStarPathfinder.h"

namespace {

using namespace engine;
using bench::g_allocations;
using bench::g_counting;

constexpr int kPermissions = 15;  // every link kind, blockers apply
constexpr int kBlockers = 7;

struct Level : bench::NavLevel {
  AStarPathfinder* pathfinder = nullptr;
};

std::unique_ptr<Level> BuildLevel(int targetFaces) {
  auto level = bench::BuildNavLevel<Level>(targetFaces, false);
  level->pathfinder = GameObject::Create("Pathfinder", level->scene)->AddComponent<AStarPathfinder>();
  return level;
}

enum class Target { Short, Long, Unreachable };

struct Query {
  NavFace* from;
  NavFace* to;
  int steps;
};

// From up to `count` starts spread over the largest connected region: a target two or three steps away, the
// target whose path is longest, and a face outside the region (the search must exhaust it).
std::vector<Query> PickQueries(Level& level, Target kind, std::size_t count) {
  std::vector<NavFace*> region;
  std::unordered_set<const NavFace*> seen;
  for (const auto& owned : level.faces) {
    if (seen.count(owned.get()) != 0) continue;
    std::vector<NavFace*> found, visited;
    level.nav->GetAllFacesConnectedTo(owned.get(), kPermissions, found, visited);
    seen.insert(found.begin(), found.end());
    if (found.size() > region.size()) region = found;
  }
  std::vector<NavFace*> outside;
  for (const auto& owned : level.faces)
    if (std::find(region.begin(), region.end(), owned.get()) == region.end()) outside.push_back(owned.get());
  std::vector<Query> queries;
  AStarPathfinder& pathfinder = *level.pathfinder;
  for (std::size_t s = 0; s < region.size() && queries.size() < count; s += std::max<std::size_t>(1, region.size() / count)) {
    NavFace* from = region[s];
    Query best{from, nullptr, kind == Target::Short ? 1000 : -1};
    if (kind == Target::Unreachable) {
      if (outside.empty()) break;
      queries.push_back(Query{from, outside[s % outside.size()], 0});
      continue;
    }
    for (NavFace* to : region) {
      pathfinder.PathFromTo(from, to, kPermissions, kBlockers);
      const int steps = static_cast<int>(pathfinder.lastPath().size());
      if (steps == 0) continue;
      if (kind == Target::Short && steps >= 2 && steps <= 3 && best.to == nullptr) best = Query{from, to, steps};
      if (kind == Target::Long && steps > best.steps) best = Query{from, to, steps};
    }
    if (best.to != nullptr) queries.push_back(best);
  }
  return queries;
}

// With writeFirst, each query follows a write that moves the Stamped count but not the search's result (the
// screen x of a face's camera-space position), so that it pays for copying the faces' and links' values again.
void RunPathQueries(benchmark::State& state, bool writeFirst, std::size_t count = 16) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  const auto kind = static_cast<Target>(state.range(1));
  const std::vector<Query> queries = PickQueries(*level, kind, count);
  if (queries.empty()) {
    state.SkipWithError("no queries of this kind on the level");
    return;
  }
  AStarPathfinder& pathfinder = *level->pathfinder;
  std::vector<AStarPathfinder::PathStep> copy;
  copy.reserve(256);
  for (const Query& q : queries) pathfinder.PathFromTo(q.from, q.to, kPermissions, kBlockers);  // warm the tables
  long allocations = 0, iterations = 0, steps = 0, found = 0, reachedSum = 0;
  std::size_t next = 0;
  double seconds = 0;
  for (auto _ : state) {
    const Query& q = queries[next];
    next = (next + 1) % queries.size();
    const auto t0 = bench::ThreadSeconds();
    g_allocations = 0;
    g_counting = true;
    if (writeFirst) level->faces.front()->cameraSpacePosition.x += (iterations % 2 == 0 ? 1.0f : -1.0f);
    pathfinder.PathFromTo(q.from, q.to, kPermissions, kBlockers);
    copy.assign(pathfinder.lastPath().begin(), pathfinder.lastPath().end());
    g_counting = false;
    seconds += (bench::ThreadSeconds() - t0);
    benchmark::DoNotOptimize(copy.data());
    allocations += g_allocations;
    steps += static_cast<long>(copy.size());
    found += pathfinder.pathToDestination() ? 1 : 0;
    reachedSum += pathfinder.lastReachedCount();
    ++iterations;
  }
  state.counters["reached"] = static_cast<double>(reachedSum) / static_cast<double>(iterations);
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["steps/path"] = static_cast<double>(steps) / static_cast<double>(iterations);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(iterations);
  state.counters["allocs/query"] = static_cast<double>(allocations) / static_cast<double>(iterations);
  state.counters["us/query"] = seconds * 1e6 / static_cast<double>(iterations);
  state.counters["ns/face"] = seconds * 1e9 / static_cast<double>(iterations) / static_cast<double>(level->faces.size());
  // The small level's unreachable queries reach fewer of its faces: per face reached compares the levels' searches.
  state.counters["ns/reached"] = seconds * 1e9 / static_cast<double>(reachedSum);
  Runtime::Reset();
}

void BM_PathQuery(benchmark::State& state) { RunPathQueries(state, false); }
void BM_PathQueryAfterAWrite(benchmark::State& state) { RunPathQueries(state, true); }
// Sixteen queries asked in turn are few enough for the core to learn a small level's searches branch by
// branch, which a large level's are not. From up to 256 starts neither level's can be learned, so these rows
// compare what the searches themselves cost per face, as a player's taps on one face after another would.
void BM_PathQueryManyStarts(benchmark::State& state) { RunPathQueries(state, false, 256); }

void Args(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"faces", "target"});
  for (int faces : {250, 1000, 4000})
    for (int target : {0, 1, 2}) bench->Args({faces, target});
}

}  // namespace

// target: 0 short (two or three steps), 1 the longest path from the start, 2 unreachable.
BENCHMARK(BM_PathQuery)->Apply(Args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathQueryAfterAWrite)->Args({250, 2})->Args({4000, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathQueryManyStarts)->ArgNames({"faces", "target"})->Args({250, 2})->Args({1000, 2})->Args({4000, 2})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

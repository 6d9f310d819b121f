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
#include "world/path/AStarPathfinder.h"

namespace {

std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

}  // namespace

// The replaced global allocator counts heap allocations while a query runs. GCC cannot see that these frees
// belong to the replaced operator new.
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

constexpr int kPermissions = 15;  // every link kind, blockers apply
constexpr int kBlockers = 7;

// The same generator as the rebuild benchmark: platforms of flat faces at random heights, stairs down their
// fronts, ladders up their left sides, and twins pushed along the view so they meet only on screen.
struct Level {
  std::vector<std::unique_ptr<NavFace>> faces;
  NavService* nav = nullptr;
  AStarPathfinder* pathfinder = nullptr;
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
  level->nav->navEdgeLinkPoolSize = 20000;
  level->nav->navConnectionResultsPoolSize = 20000;
  level->pathfinder = GameObject::Create("Pathfinder", scene)->AddComponent<AStarPathfinder>();
  NavService::Instance();

  Random::InitState(1234);
  auto add = [&](const Vector3& at, const Quaternion& rotation, int kind) {
    auto face = std::make_unique<NavFace>();
    face->UpdatePositionAndRotation(at, rotation);
    if (kind == 0) face->SetupAsFlat();
    if (kind == 1) face->SetupAsStairs();
    if (kind == 2) face->SetupAsLadder();
    level->nav->RegisterNavFace(face.get());
    level->faces.push_back(std::move(face));
  };
  const Vector3 along(1, -1, 1);
  const int reach = static_cast<int>(std::lround(5.0 * std::sqrt(targetFaces / 250.0)));
  while (static_cast<int>(level->faces.size()) < targetFaces) {
    const int ox = Random::Range(-reach, reach), oy = Random::Range(-8, 8), oz = Random::Range(-reach, reach);
    const int w = Random::Range(2, 6), d = Random::Range(2, 6);
    const bool twin = Random::Range(0, 10) < 3;
    const int shift = Random::Range(1, 4) * (Random::Range(0, 2) == 0 ? -1 : 1);
    for (int copy = 0; copy < (twin ? 2 : 1); ++copy) {
      const Vector3 origin =
          copy == 0 ? Vector3(ox, oy, oz) : Vector3(ox + w, oy, oz) + along * static_cast<float>(shift);
      for (int i = 0; i < w; ++i)
        for (int j = 0; j < d; ++j) add(origin + Vector3(i, 0, j), Quaternion::identity, 0);
      if (copy == 0 && Random::Range(0, 2) == 0) {
        add(origin + Vector3(0, -0.5f, static_cast<float>(d)), Quaternion::identity, 1);
        add(origin + Vector3(0, -1, static_cast<float>(d + 1)), Quaternion::identity, 0);
      }
      if (copy == 0 && Random::Range(0, 3) == 0) {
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

enum class Target { Short, Long, Unreachable };

struct Query {
  NavFace* from;
  NavFace* to;
  int steps;
};

// From starts in the largest connected region: a target two or three steps away, the target whose path is
// longest, and a face outside the region (the search must exhaust it).
std::vector<Query> PickQueries(Level& level, Target kind) {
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
  for (std::size_t s = 0; s < region.size() && queries.size() < 16; s += std::max<std::size_t>(1, region.size() / 16)) {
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

void BM_PathQuery(benchmark::State& state) {
  auto level = BuildLevel(static_cast<int>(state.range(0)));
  const auto kind = static_cast<Target>(state.range(1));
  const std::vector<Query> queries = PickQueries(*level, kind);
  if (queries.empty()) {
    state.SkipWithError("no queries of this kind on the level");
    return;
  }
  AStarPathfinder& pathfinder = *level->pathfinder;
  std::vector<AStarPathfinder::PathStep> copy;
  copy.reserve(256);
  for (const Query& q : queries) pathfinder.PathFromTo(q.from, q.to, kPermissions, kBlockers);  // warm the tables
  long allocations = 0, iterations = 0, steps = 0, found = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const Query& q = queries[next];
    next = (next + 1) % queries.size();
    g_allocations = 0;
    g_counting = true;
    pathfinder.PathFromTo(q.from, q.to, kPermissions, kBlockers);
    copy.assign(pathfinder.lastPath().begin(), pathfinder.lastPath().end());
    g_counting = false;
    benchmark::DoNotOptimize(copy.data());
    allocations += g_allocations;
    steps += static_cast<long>(copy.size());
    found += pathfinder.pathToDestination() ? 1 : 0;
    ++iterations;
  }
  state.counters["faces"] = static_cast<double>(level->faces.size());
  state.counters["steps/path"] = static_cast<double>(steps) / static_cast<double>(iterations);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(iterations);
  state.counters["allocs/query"] = static_cast<double>(allocations) / static_cast<double>(iterations);
  Runtime::Reset();
}

void Args(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"faces", "target"});
  for (int faces : {250, 1000, 4000})
    for (int target : {0, 1, 2}) bench->Args({faces, target});
}

}  // namespace

// target: 0 short (two or three steps), 1 the longest path from the start, 2 unreachable.
BENCHMARK(BM_PathQuery)->Apply(Args)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

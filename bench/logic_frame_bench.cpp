// A whole logic frame of a generated level of about a thousand walkable faces (geometry chunks at several
// heights, links rebuilt every frame), a walking heroine and seven sliders that move every frame, with the
// heap allocations of each frame counted.
#include <benchmark/benchmark.h>

#include <boost/json.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/Engine.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "movers/mover/Mover.h"
#include "support/CountingAllocator.h"
#include "support/ThreadClock.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavService.h"

using namespace engine;

namespace {

// Builds a level as a JSON document, loads it into a fresh runtime and measures complete runtime
// steps on it. LevelScene lays out platforms and sliders from chunks made by Chunk, and the
// benchmark finds the live objects again by type once the scene has been built and stepped. One
// step function drives both the warm-up and the measured loop, so the frame number, and with it
// the slider motion and the walking target, carries on from one to the other.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlatformSide = 5;
constexpr int kPlatforms = 39;  // 975 faces, and 28 on the sliders
constexpr int kSliders = 7;

// Block ids go up in tens and start again at 10 in each chunk, so they are distinct only within a
// chunk: side 5 gives 10 to 250. Each block has a single face entry, so a chunk adds side times
// side faces.
boost::json::object Chunk(int side, double x, double y, double z) {
  boost::json::array blocks;
  int id = 10;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j, id += 10)
      blocks.push_back({{"blockId", id},
                        {"localPosition", {x + i, y, z + j}},
                        {"faces", boost::json::array{boost::json::object{{"hasNav", true}}}}});
  return {{"type", "GeoChunk"}, {"blocks", blocks}};
}

// Platforms on a lattice at three heights, sliders beside every fifth one, the heroine on the first.
boost::json::value LevelScene() {
  boost::json::array objects;
  objects.push_back(boost::json::parse(R"({"name": "Services", "components": [
    {"type": "FinalUpdateService"}, {"type": "InputService"},
    {"type": "NavService", "continuousConfiguration": true, "navEdgeLinkPoolSize": 20000,
     "navConnectionResultsPoolSize": 20000},
    {"type": "AStarPathfinder"}]})"));
  objects.push_back(boost::json::parse(R"({"name": "Settings", "components": [
    {"type": "SettingsService", "dragInputConfig": {"ref": "dragConfig"}, "rotateInputConfig": {"ref": "rotateConfig"}},
    {"type": "DragInputConfig", "id": "dragConfig"}, {"type": "RotateInputConfig", "id": "rotateConfig"}]})"));
  objects.push_back(boost::json::parse(R"({"name": "CameraRig",
    "components": [{"type": "CameraController", "cameraMovementTarget": {"ref": "target"}}],
    "children": [{"name": "MovementTarget", "id": "target", "transform": {"rotation": {"euler": [35.26439, 45, 0]}},
      "children": [{"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -60]},
                    "components": [{"type": "Camera", "orthographicSize": 30, "farClipPlane": 200}]}]}]})"));
  const int perRow = 7;
  for (int p = 0; p < kPlatforms; ++p) {
    // The pitch is the platform side plus two, which leaves a gap two blocks wide between
    // neighbours. Platform 8 is column 1 of row 1, so x and z are both 7, and its height is -(40 %
    // 3) = -1.
    const double x = (p % perRow) * (kPlatformSide + 2.0);
    const double z = (p / perRow) * (kPlatformSide + 2.0);
    const double y = -static_cast<double>((p * 5) % 3);
    objects.push_back(boost::json::object{{"name", "Platform" + std::to_string(p)},
                                          {"components", boost::json::array{Chunk(kPlatformSide, x, y, z)}}});
  }
  for (int s = 0; s < kSliders; ++s) {
    // Five platforms on per slider, with the column from the remainder and the row from the
    // integer division. Adding the platform side puts the slider just past the last block in x,
    // where its two-block chunk fills the gap. Slider 2 gives 10, so column 3 of row 1: x = 26, z
    // = 7.
    const double x = (s * 5 % perRow) * (kPlatformSide + 2.0) + kPlatformSide;
    const double z = (s * 5 / perRow) * (kPlatformSide + 2.0);
    boost::json::object slider{{"name", "Slider" + std::to_string(s)},
                               {"transform", {{"position", {x, 0.0, z}}}}};
    slider["components"] = boost::json::array{boost::json::parse(R"({"type": "Mover", "limits": {
        "translateAxis": [0, 1, 0], "minDisplacement": -3, "maxDisplacement": 0}})")};
    // The chunk starts at the origin because the slider's own transform already holds x and z.
    slider["children"] =
        boost::json::array{boost::json::object{{"name", "SliderBlock"}, {"components", boost::json::array{Chunk(2, 0, 0, 0)}}}};
    objects.push_back(slider);
  }
  objects.push_back(boost::json::parse(R"({"name": "Heroine", "transform": {"position": [0, 0.5, 0]},
    "components": [{"type": "SubtractedCharacterLocomotion", "id": "heroineLoco", "moveSpeed": 2},
                   {"type": "AIWalkerCharacter", "baseCharLocomotion": {"ref": "heroineLoco"}}]})"));
  return boost::json::object{{"objects", objects}};
}

void BM_LogicFrame_1000Faces(benchmark::State& state) {
  // Starting from a reset runtime and scene manager keeps the result independent of whatever ran
  // earlier in the process.
  Runtime::Reset();
  SceneManager::Reset();
  RegisterContentTypes();
  Scene* scene = Runtime::Current().CreateScene("Bench", "Scenes/Bench", 0);
  if (SceneFile::Build(LevelScene(), scene, "generated") != 0) {
    state.SkipWithError("the generated level did not build");
    return;
  }
  for (int i = 0; i < 5; ++i) Runtime::Current().Step(kFrame);
  NavService* nav = NavService::Instance();
  auto* heroine = FindObjectOfType<AIWalkerCharacter>();
  std::vector<Mover*> sliders = FindObjectsOfType<Mover>();
  // The slider count is compared too, so a level that loaded only in part is reported instead of
  // being timed as a cheaper one.
  if (nav == nullptr || heroine == nullptr || sliders.size() != kSliders) {
    state.SkipWithError("the generated level is incomplete");
    return;
  }
  for (Mover* slider : sliders) slider->StartInteraction();
  // Two far corners of the heroine's platform, walked between.
  NavFace* corners[2] = {nav->GetNavClosestToWorldPoint(Vector3(0, 0.5f, 0)),
                         nav->GetNavClosestToWorldPoint(Vector3(kPlatformSide - 1, 0.5f, kPlatformSide - 1))};
  int frame = 0;
  auto step = [&] {
    // The target changes every 240 frames, four seconds of simulated time: corner 0 at frame 0,
    // corner 1 at 240, corner 0 again at 480.
    if (frame % 240 == 0) heroine->NavigateTo(corners[(frame / 240) % 2]);
    for (std::size_t s = 0; s < sliders.size(); ++s)
      sliders[s]->translator.SetDisplacement(-1.5f + 1.5f * std::sin(0.05f * static_cast<float>(frame + 11 * s)));
    // The displacements are set before the step so that this same frame works with the moved
    // sliders. They swing between -3 and 0, exactly the limits given in the scene, over about 126
    // frames, and each slider runs 0.55 radians ahead of the one before, so they don't move in
    // unison.
    Runtime::Current().Step(kFrame);
    ++frame;
  };
  for (int i = 0; i < 480; ++i) step();  // every list and pool at its size
  long allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The clock is read outside the counted span, so only allocations made during the step itself
    // are added up.
    const auto t0 = bench::ThreadSeconds();
    bench::g_allocations = 0;
    bench::g_counting = true;
    step();
    bench::g_counting = false;
    seconds += (bench::ThreadSeconds() - t0);
    allocations += bench::g_allocations;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["faces"] = static_cast<double>(nav->navFaces.size());
  // Taken from the last rebuild alone, not averaged over the frames.
  state.counters["links"] = nav->lastRebuild().links;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["us/frame"] = seconds * 1e6 / frames;
  Runtime::Reset();
  SceneManager::Reset();
}

}  // namespace

// With a fixed count, every run measures the same frames, 480 to 2879, which contain ten changes
// of target.
BENCHMARK(BM_LogicFrame_1000Faces)->Unit(benchmark::kMicrosecond)->Iterations(2400);

BENCHMARK_MAIN();

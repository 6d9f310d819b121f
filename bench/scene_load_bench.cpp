// Loading and unloading a generated scene through the scene manager, as a level loads: the file read,
// parsed, built and woken, then destroyed by the switch to an empty scene. Each size runs in the same
// program, so the time per object of 25,000 and 100,000 objects shows whether the cost grows with the
// objects or faster. Scenes are groups of a root and its children (each child with a collider); groups of
// one make every object a root.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneManager.h"
#include "engine/reflect/EngineTypes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A content folder holding scene "Big" of `objects` objects in groups of `perGroup`, and scene "Empty";
// removed at the end.
class GeneratedContent {
 public:
  GeneratedContent(int objects, int perGroup)
      : _root(fs::temp_directory_path() / ("brisel-scene-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(_root);
    fs::create_directories(_root / "Scenes");
    std::ofstream(_root / "BuildScenes.json") << R"({"scenes": ["Scenes/Empty", "Scenes/Big"]})";
    std::ofstream(_root / "Scenes/Empty.scene.json") << R"({"objects": []})";
    std::string text = "{\"objects\": [\n";
    for (int group = 0; group * perGroup < objects; ++group) {
      const int children = std::min(perGroup, objects - group * perGroup) - 1;
      text += group == 0 ? "" : ",\n";
      text += "{\"name\": \"Group" + std::to_string(group) + "\", \"transform\": {\"position\": [" +
              std::to_string(group % 100) + ", 0, " + std::to_string(group / 100) + "]}, \"children\": [";
      for (int child = 0; child < children; ++child) {
        text += child == 0 ? "\n" : ",\n";
        text += "  {\"name\": \"Block" + std::to_string(child) + "\", \"transform\": {\"position\": [" +
                std::to_string(child % 10) + ", " + std::to_string(child / 10) +
                ", 0]}, \"components\": [{\"type\": \"BoxCollider\", \"size\": [1, 1, 1]}]}";
      }
      text += "]}";
    }
    text += "\n]}\n";
    std::ofstream(_root / "Scenes/Big.scene.json") << text;
  }
  ~GeneratedContent() {
    std::error_code ec;
    fs::remove_all(_root, ec);
  }
  std::string folder() const { return _root.string(); }

 private:
  fs::path _root;
};

void Start(const GeneratedContent& content) {
  Runtime::Reset();
  SceneManager::Reset();
  Assets::Clear();
  RegisterEngineTypes();
  ContentRoot::Set(content.folder());
  SceneManager::LoadScene("Empty");
  Runtime::Current().Step(kFrame);
}

// One frame that switches to the scene: the old one is destroyed, the new one read, built and woken.
void SwitchTo(const char* scene) {
  SceneManager::LoadScene(scene);
  Runtime::Current().Step(kFrame);
}

void PerObject(benchmark::State& state, int objects) {
  state.counters["objects"] = objects;
  state.counters["roots"] = static_cast<double>((objects + state.range(1) - 1) / state.range(1));
  state.counters["per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SceneLoad(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  GeneratedContent content(objects, static_cast<int>(state.range(1)));
  Start(content);
  for (auto _ : state) {
    SwitchTo("Big");
    state.PauseTiming();
    SwitchTo("Empty");
    state.ResumeTiming();
  }
  PerObject(state, objects);
  Runtime::Reset();
}

void BM_SceneUnload(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  GeneratedContent content(objects, static_cast<int>(state.range(1)));
  Start(content);
  for (auto _ : state) {
    state.PauseTiming();
    SwitchTo("Big");
    state.ResumeTiming();
    SwitchTo("Empty");
  }
  PerObject(state, objects);
  Runtime::Reset();
}

// {objects, objects per group}
BENCHMARK(BM_SceneLoad)->Args({25000, 10})->Args({100000, 10})->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneUnload)->Args({25000, 10})->Args({100000, 10})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

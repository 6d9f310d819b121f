// One frame of the first level, booted by the program's own session: the game alone, and the game with the
// frame drawn at 1080 x 1920. Each run walks the heroine to the far end of the walkway while it is measured,
// so locomotion, navigation and the renderer all have work.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameSession.h"
#include "core/flow/GameFlowService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/input/InputScript.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "movers/input/InputService.h"
#include "world/nav/NavService.h"
#include "engine/render/RenderTexture.h"
#include "support/CountingAllocator.h"
#include "support/ThreadClock.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool LevelIsUp() {
  Scene* active = SceneManager::GetActiveScene();
  return active != nullptr && active->path() == "Scenes/Level1_1";
}

void FirstLevelFrame(benchmark::State& state, bool render) {
  // A fresh data root, so start-up always opens the first level.
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("brisel-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  Options options;
  options.contentDir = BRISEL_BENCH_CONTENT_DIR;
  options.dataDir = data.string();
  GameSession session;
  std::string error;
  if (!session.Open(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  session.pipeline().SetPassEnabled(false);
  // The level opens behind its title card, which waits for its continue button (the tap the shipped input
  // script makes) and then clears.
  const auto pressContinue = InputScript::Parse(R"({"events": [{"frame": 1, "tap": [540, 768]}]})", nullptr);
  auto titleState = [] {
    const GameFlowService* flow = FindObjectOfType<GameFlowService>();
    return flow != nullptr ? flow->startSequence.currentState() : StartSequence::SequenceState::Stopped;
  };
  using Title = StartSequence::SequenceState;
  // Loading waits on the clock as well as on frames.
  for (int i = 0; i < 200000 && !LevelIsUp(); ++i) session.Step(kFrame);
  for (int i = 0; i < 600 && LevelIsUp() && titleState() != Title::WaitForUserInput; ++i) session.Step(kFrame);
  for (int i = 1; i <= 2; ++i) {
    pressContinue->Feed(i);
    Runtime::Current().Step(kFrame);  // the host's own step would hand the frame no touches
  }
  Input::SetTouches({});
  for (int i = 0; i < 1200 && LevelIsUp() && titleState() != Title::Stopped; ++i) Runtime::Current().Step(kFrame);
  auto touchesTaken = [] {
    const InputService* input = FindObjectOfType<InputService>();
    return input != nullptr && input->isEnabled();
  };
  for (int i = 0; i < 600 && !touchesTaken(); ++i) Runtime::Current().Step(kFrame);
  Input::SetTouches({});
  for (int i = 0; i < 30; ++i) Runtime::Current().Step(kFrame);
  const auto* heroine = FindObjectOfType<SubtractedCharacterLocomotion>();
  if (!LevelIsUp() || !touchesTaken() || heroine == nullptr || heroine->currentFace() == nullptr) {
    state.SkipWithError("the first level did not come up and take touches");
    return;
  }
  session.pipeline().SetPassEnabled(render);
  // A tap on the far end of the walkway and one on the heroine's first face, repeated so she keeps walking
  // between the two.
  const auto walkThere = InputScript::Parse(R"({"events": [{"frame": 1, "tap": [589.3, 1272.9]}]})", nullptr);
  const auto walkBack = InputScript::Parse(R"({"events": [{"frame": 1, "tap": [392.2, 931.6]}]})", nullptr);
  const NavFace* face = heroine->currentFace();
  int faceChanges = 0;
  int frame = 0;
  // The host hands the frame its touches; the game's frame is what is measured.
  auto feed = [&] {
    const int phase = frame % 400;
    if (phase < 2) walkThere->Feed(phase + 1);
    else if (phase >= 200 && phase < 202) walkBack->Feed(phase - 199);
    else Input::SetTouches({});
  };
  auto step = [&] {
    Runtime::Current().Step(kFrame);
    ++frame;
  };
  for (int i = 0; i < 400; ++i) feed(), step();  // one whole walk there and back: every list at its size
  face = heroine->currentFace();
  double frameSeconds = 0, memsetSeconds = 0;
  long allocations = 0;
  std::uint64_t keptBands = 0;
  std::vector<std::uint32_t> scratch;
  for (auto _ : state) {
    feed();
    const auto t0 = bench::ThreadSeconds();
    bench::g_allocations = 0;
    bench::g_counting = true;
    step();
    bench::g_counting = false;
    const auto t1 = bench::ThreadSeconds();
    allocations += bench::g_allocations;
    frameSeconds += (t1 - t0);
    if (render) {
      // The floor a frame cannot beat: filling its colour buffer once.
      keptBands += session.pipeline().stats().keptBands;
      const RenderTexture& picture = session.pipeline().frame();
      const std::size_t pixels = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
      state.PauseTiming();
      scratch.assign(picture.colorBuffer(), picture.colorBuffer() + pixels);
      state.ResumeTiming();
      const auto t2 = bench::ThreadSeconds();
      std::memset(scratch.data(), frame & 0xFF, pixels * sizeof(std::uint32_t));
      benchmark::DoNotOptimize(scratch.data());
      benchmark::ClobberMemory();
      memsetSeconds += (bench::ThreadSeconds() - t2);
    }
    if (heroine->currentFace() != face) {
      face = heroine->currentFace();
      ++faceChanges;
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["steps"] = faceChanges;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["us/frame"] = frameSeconds * 1e6 / frames;
  if (render) {
    state.counters["memset_us"] = memsetSeconds * 1e6 / frames;
    state.counters["vs_memset"] = memsetSeconds > 0 ? frameSeconds / memsetSeconds : 0;
  }
  state.counters["faces"] = static_cast<double>(NavService::Instance()->navFaces.size());
  if (render) {
    state.counters["triangles"] = session.pipeline().stats().triangles;
    state.counters["pixels"] = static_cast<double>(session.pipeline().stats().fragments);
    // Bands of 32 rows a frame left as the last frame drew them, of the picture's 60.
    state.counters["kept_bands"] = static_cast<double>(keptBands) / frames;
  }
  session.Quit();
  std::filesystem::remove_all(data);
}

void BM_FirstLevelFrame_Game(benchmark::State& state) { FirstLevelFrame(state, false); }
void BM_FirstLevelFrame_Rendered1080x1920(benchmark::State& state) { FirstLevelFrame(state, true); }

BENCHMARK(BM_FirstLevelFrame_Game)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_FirstLevelFrame_Rendered1080x1920)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();

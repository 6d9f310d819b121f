// One pull of the sound device: 1024 stereo frames at 48 kHz mixed from a full set of looping voices, each
// resampled and shaped by game parameters. The pull must take a small share of the time it plays for; the
// playback_us counter is that time, beside the measured time per pull.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kPull = 1024;

std::shared_ptr<const SoundBank> LoopingBank() {
  auto clip = std::make_shared<SoundClip>();
  clip->sampleRate = 22050;
  for (int i = 0; i < 22050; ++i)
    clip->samples.push_back(0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 392.0 * i / 22050.0)));
  SoundEvent event;
  event.name = "hum";
  event.clip = clip;
  event.loop = true;
  event.volumeBy = {"mover_speed", 0.0f, 1.0f, 0.2f, 1.0f};
  event.pitchBy = {"mover_speed", 0.0f, 1.0f, 0.9f, 1.15f};
  auto bank = std::make_shared<SoundBank>();
  bank->name = "Bench.bnk";
  bank->events.push_back(std::move(event));
  return bank;
}

void BM_MixOnePull(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  AudioMixer mixer(kRate);
  mixer.AddBank(LoopingBank());
  for (int v = 0; v < voices; ++v) {
    mixer.SetParameter("mover_speed", static_cast<float>(v) / static_cast<float>(voices), v + 1);
    mixer.PostEvent("hum", v + 1);
  }
  std::vector<float> out(static_cast<std::size_t>(kPull) * AudioMixer::CHANNELS);
  int pull = 0;
  for (auto _ : state) {
    // A parameter moves every pull, as a dragged mover's speed does.
    mixer.SetParameter("mover_speed", static_cast<float>(pull++ % 100) / 100.0f, 1);
    mixer.Mix(out.data(), kPull);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.voiceCount();
  state.counters["playback_us"] = 1e6 * kPull / kRate;
}

BENCHMARK(BM_MixOnePull)->Arg(8)->Arg(AudioMixer::MAX_VOICES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

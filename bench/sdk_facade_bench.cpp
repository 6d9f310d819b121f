// The cost of one call into the adapter library: a call through its kept function pointer beside one that
// looks the symbol up again (what resolving once saves), and a picture of 4 bytes beside one of 4 MB (bytes
// cross without a copy, so the two cost the same).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/facade/JxPlatform.h"
#include "platform/sdk/native/AdapterLibrary.h"
#include "platform/sdk/native/NativeCrossing.h"
#include "platform/sdk/native/PelmAdapterAbi.h"

namespace {

void BM_TextEntryResolvedOnce(benchmark::State& state) {
  Pelm::IPelm& sdk = Pelm::JxPlatform::Instance();
  if (!sdk.JxGetVersion().ok()) state.SkipWithError("the adapter library cannot be loaded");
  for (auto _ : state) benchmark::DoNotOptimize(sdk.JxGetVersion());
}

void BM_TextEntryLookedUpEveryCall(benchmark::State& state) {
  for (auto _ : state) {
    std::string failure;
    void* address = Pelm::AdapterLibrary::Resolve("GetVersion", failure);
    if (address == nullptr) {
      state.SkipWithError("the adapter library cannot be loaded");
      break;
    }
    auto* function = reinterpret_cast<decltype(PelmAbi::GetVersion)*>(address);
    benchmark::DoNotOptimize(Pelm::TakeNativeText(function()));
  }
}

void BM_PictureCrossing(benchmark::State& state) {
  Pelm::IPelm& sdk = Pelm::JxPlatform::Instance();
  const std::vector<std::uint8_t> picture(static_cast<std::size_t>(state.range(0)), 0x5a);
  const auto count = static_cast<std::int32_t>(picture.size());
  for (auto _ : state) benchmark::DoNotOptimize(sdk.JxSetEmbeddedWebViewBackground(picture, count));
  state.counters["bytes"] = static_cast<double>(picture.size());
}

}  // namespace

BENCHMARK(BM_TextEntryResolvedOnce);
BENCHMARK(BM_TextEntryLookedUpEveryCall);
BENCHMARK(BM_PictureCrossing)->Arg(4)->Arg(4 << 20);
BENCHMARK_MAIN();

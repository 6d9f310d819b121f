// The SDK bridge's costs: a frame with nothing queued, and one login result taken through the consumer and
// the dispatch, beside reading the same record alone (what routing, the queue and the masked log line add).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/events/PelmEvent.h"
#include "support/CountingAllocator.h"

namespace {

const std::string kLogin =
    R"({"PelmMethod":"OnLoginNotify","flag":0,"desc":"","platform":2,"open_id":"0123456789ABCDEF","user_id":"u1",)"
    R"("pf":"desktop_m_kavo-2002-android","pf_key":"0123456789abcdef0123456789abcdef",)"
    R"("token":[{"type":1,"value":"0123456789abcdef0123456789abcdef","expiration":7200},)"
    R"({"type":2,"value":"fedcba9876543210fedcba9876543210","expiration":7200}],"solvane_ext":"","extra_json":""})";

Pelm::MessageCenter* Bridge() {
  engine::Runtime::Reset();
  engine::Runtime::Current().CreateScene("Bench");
  Pelm::MessageCenter::ResetRunState();
  Pelm::PelmEvent::ResetRunState();
  // Lines are built as in play and dropped before they reach the terminal.
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  return Pelm::MessageCenter::Instance();
}

void BM_FrameWithNothingQueued(benchmark::State& state) {
  Pelm::MessageCenter* bridge = Bridge();
  bench::CountAllocations allocations;
  for (auto _ : state) bridge->Update();
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
  engine::Runtime::Reset();
}

void BM_LoginThroughTheBridge(benchmark::State& state) {
  Pelm::MessageCenter* bridge = Bridge();
  int heard = 0;
  Pelm::PelmEvent::Instance().LoginEvent.Add([&](const Pelm::LoginRet& ret) { heard += ret.flag == 0; });
  for (auto _ : state) {
    benchmark::DoNotOptimize(Pelm::MessageCenter::MessageConsumer(kLogin.c_str()));
    bridge->Update();
  }
  if (heard != static_cast<int>(state.iterations())) state.SkipWithError("a login was not heard");
  state.counters["bytes"] = static_cast<double>(kLogin.size());
  engine::Runtime::Reset();
}

void BM_LoginRecordAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Pelm::LoginRet::ParseJson(kLogin));
  state.counters["bytes"] = static_cast<double>(kLogin.size());
}

}  // namespace

BENCHMARK(BM_FrameWithNothingQueued);
BENCHMARK(BM_LoginThroughTheBridge);
BENCHMARK(BM_LoginRecordAlone);
BENCHMARK_MAIN();

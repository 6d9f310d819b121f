#include "platform/sdk/native/PelmAdapterControl.h"

#ifdef BRISEL_DEVELOPER

#include <cstdlib>

#include "platform/sdk/bridge/PelmUtil.h"
#include "platform/sdk/native/AdapterLibrary.h"
#include "platform/sdk/native/NativeCrossing.h"

namespace Pelm {

namespace {

// The stand-in's own functions, resolved like entry points; none, logged, when the library has none.
template <class Function>
Function* Control(const char* name) {
  std::string failure;
  void* address = AdapterLibrary::Resolve(name, failure);
  if (address == nullptr) PelmUtil::LogError(std::string(name) + ": " + failure);
  // The cast is unchecked: the type comes from decltype and the address from the string, so both
  // must name the same function.
  return reinterpret_cast<Function*>(address);
}

}  // namespace

bool PelmAdapterControl::Configure(std::string_view json) {
  auto* configure = Control<decltype(PelmAbi::PelmStandIn_Configure)>("PelmStandIn_Configure");
  // A string_view need not end in a NUL, so the C function gets a terminated copy that outlives
  // the call.
  const std::string text(json);
  return configure != nullptr && FromNativeBool(configure(text.c_str()));
}

std::string PelmAdapterControl::Journal() {
  auto* journal = Control<decltype(PelmAbi::PelmStandIn_Journal)>("PelmStandIn_Journal");
  if (journal == nullptr) return "[]";
  // Frees the library's text after copying it; a null result also reads as an empty array.
  return TakeNativeText(journal()).value_or("[]");
}

bool PelmAdapterControl::WaitIdle(int timeoutMs) {
  auto* wait = Control<decltype(PelmAbi::PelmStandIn_WaitIdle)>("PelmStandIn_WaitIdle");
  return wait != nullptr && FromNativeBool(wait(timeoutMs));
}

void PelmAdapterControl::Reset() {
  if (auto* reset = Control<decltype(PelmAbi::PelmStandIn_Reset)>("PelmStandIn_Reset")) reset();
}

void PelmAdapterControl::Wakeup(std::int32_t platform, std::string_view openId) {
  const std::string id(openId);
  if (auto* wakeup = Control<decltype(PelmAbi::PelmStandIn_Wakeup)>("PelmStandIn_Wakeup")) wakeup(platform, id.c_str());
}

void PelmAdapterControl::AskCrashReport() {
  if (auto* ask = Control<decltype(PelmAbi::PelmStandIn_AskCrashReport)>("PelmStandIn_AskCrashReport")) ask();
}

}  // namespace Pelm

#endif  // BRISEL_DEVELOPER

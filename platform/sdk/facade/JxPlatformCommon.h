#pragma once

#include <string>

#include "platform/sdk/native/NativeCrossing.h"

namespace Pelm {

// The engine-side start of the SDK that every platform object shares.
class JxPlatformCommon {
 public:
  virtual ~JxPlatformCommon() = default;

  // Logs the bridge's version line and hands it to the crash reporter, makes and starts the callback bridge
  // (the kept object "PELMCallbackBridge", one message a frame from here on) and asks for every permission.
  // The first call that does not reach the SDK is given back; the steps after it still run.
  PelmStatus Init();

  // The bridge's tag, " Version : " and the bridge version.
  static std::string VersionLine();
};

}  // namespace Pelm

#pragma once

#include <memory>
#include <string>

#include "platform/sdk/facade/IPelm.h"

namespace Pelm {

// Where game code reaches the publisher's SDK. The platform object is made on first use and lives for the
// whole run; it does not start the SDK: the cloud-profile adapter calls its `Init` once. Main thread only.
class JxPlatform {
 public:
  static constexpr const char* pelmBridgeVersion = "3.3.30u";

  static IPelm& Instance();
  static std::string Version() { return pelmBridgeVersion; }

  // Stored and returned; nothing else reads it.
  static void SetPCDebug(bool open) { pcDebug = open; }
  static bool GetPCDebug() { return pcDebug; }

  // Forgets the platform object, as at the start of a run (tests).
  static void ResetRunState();

 private:
  static inline std::unique_ptr<IPelm> _instance;
  static inline bool pcDebug = false;
};

}  // namespace Pelm

#pragma once

#include <memory>

#include "platform/services/cloud/ProfileService.h"

// The single adapter over the cloud-profile library, alive for the whole run.
class QuarnAdapter {
 public:
  static QuarnAdapter& Instance();

  bool canEnterGame = true;
  bool isSignedIn = false;  // the cloud session has signed in
  // None until the library is initialised.
  Quarn::ProfileService* profileService() const { return _profileService.get(); }

  // Initialises the cloud library once per run (its profile service exists from then on).
  void InitQuarn();
  // A flush reply, on the main thread: handed to the player progress when there is one.
  void OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info);

  // Back to the state at the start of a run (tests).
  void Reset();

 private:
  QuarnAdapter() = default;
  std::unique_ptr<Quarn::ProfileService> _profileService;
};

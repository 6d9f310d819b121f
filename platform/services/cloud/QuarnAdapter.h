#pragma once

#include "platform/services/cloud/QuarnRecords.h"

namespace Quarn {
class ProfileService;
class ExtendService;
}  // namespace Quarn

// The single adapter over the cloud-profile client, alive for the whole run.
class QuarnAdapter {
 public:
  static QuarnAdapter& Instance();

  bool canEnterGame = true;
  bool isSignedIn = false;  // the cloud session is signed in, without error
  // None until the library is initialised.
  Quarn::ProfileService* profileService() const { return _profileService; }
  Quarn::ExtendService* extendService() const { return _extendService; }
  bool isQuarnInit() const { return _isQuarnInit; }

  // Initialises the cloud library; once it has accepted, further calls do nothing. The services and the
  // subscriptions are taken either way.
  void InitQuarn();
  // The session's state: signed in only in state SignedIn with no error.
  void OnGameStateChange(Quarn::SigningState state, const Quarn::QuarnResult& result);
  // A flush reply, on the main thread: handed to the player progress when there is one.
  void OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info);

  // A new run in the same process: the adapter and the whole client layer start afresh.
  void Reset();

 private:
  QuarnAdapter() = default;
  bool _isQuarnInit = false;
  Quarn::ProfileService* _profileService = nullptr;
  Quarn::ExtendService* _extendService = nullptr;
};

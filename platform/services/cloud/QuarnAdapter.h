#pragma once

#include <functional>
#include <optional>
#include <string>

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
  bool canContinueGame = true;
  bool isSignedIn = false;  // the cloud session is signed in, without error
  // Raised with the title and message of an anti-addiction instruction to show.
  std::function<void(const std::string& title, const std::string& msg)> InstrutionCallBack;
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

  // The player's answer to a second account found on wake-up: take it (true) or keep this one. The SDK's
  // account switch is asked for with it; until the SDK facade offers the switch the answer is only kept.
  void MultiAccount(bool switchAccount);
  std::optional<bool> lastAccountSwitchAnswer() const { return _lastAccountSwitchAnswer; }
  // Signs out of the cloud profile.
  void Logout();
#ifdef BRISEL_DEVELOPER
  // Raises a test instruction that stops play, as a forced logout would.
  void TestInstruction();
#endif

  // A new run in the same process: the adapter and the whole client layer start afresh.
  void Reset();

 private:
  QuarnAdapter() = default;
  bool _isQuarnInit = false;
  Quarn::ProfileService* _profileService = nullptr;
  Quarn::ExtendService* _extendService = nullptr;
  std::optional<bool> _lastAccountSwitchAnswer;
};

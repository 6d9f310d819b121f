#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/cloud/ProfileService.h"

// The single adapter over the cloud-profile library, alive for the whole run.
class QuarnAdapter {
 public:
  static QuarnAdapter& Instance();

  bool canEnterGame = true;
  bool canContinueGame = true;
  bool isSignedIn = false;  // the cloud session has signed in
  // Raised with the title and message of an anti-addiction instruction to show.
  std::function<void(const std::string& title, const std::string& msg)> InstrutionCallBack;
  // None until the library is initialised.
  Quarn::ProfileService* profileService() const { return _profileService.get(); }

  // Initialises the cloud library once per run (its profile service exists from then on).
  void InitQuarn();
  // A flush reply, on the main thread: handed to the player progress when there is one.
  void OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info);

  // The player's answer to a second account found on wake-up: take it (true) or keep this one. The SDK's
  // account switch is asked for with it; until the SDK bridge exists the answer is only kept.
  void MultiAccount(bool switchAccount);
  std::optional<bool> lastAccountSwitchAnswer() const { return _lastAccountSwitchAnswer; }
  // Signs out of the cloud profile.
  void Logout();
#ifdef BRISEL_DEVELOPER
  // Raises a test instruction that stops play, as a forced logout would.
  void TestInstruction();
#endif

  // Back to the state at the start of a run (tests).
  void Reset();

 private:
  QuarnAdapter() = default;
  std::unique_ptr<Quarn::ProfileService> _profileService;
  std::optional<bool> _lastAccountSwitchAnswer;
};

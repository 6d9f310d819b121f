#include "platform/services/cloud/QuarnAdapter.h"

#include "core/logging/D.h"
#include "core/progress/PlayerProgressService.h"

QuarnAdapter& QuarnAdapter::Instance() {
  static QuarnAdapter instance;
  return instance;
}

void QuarnAdapter::InitQuarn() {
  if (!_profileService) _profileService = std::make_unique<Quarn::ProfileService>();
}

void QuarnAdapter::OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info) {
  if (PlayerProgressService* progress = PlayerProgressService::Instance()) progress->OnGameCloudFlush(info);
}

void QuarnAdapter::MultiAccount(bool switchAccount) {
  D::Log("china-quarn MultiAccount", switchAccount ? "True" : "False");
  _lastAccountSwitchAnswer = switchAccount;
}

void QuarnAdapter::Logout() {
  D::Log("china-quarn Logout");
  isSignedIn = false;
}

#ifdef BRISEL_DEVELOPER
void QuarnAdapter::TestInstruction() {
  D::Log("防沉迷指令强制下线");
  canEnterGame = false;
  canContinueGame = false;
  if (InstrutionCallBack) InstrutionCallBack("TestInstruction", "TestInstruction");
}
#endif

void QuarnAdapter::Reset() {
  canEnterGame = true;
  canContinueGame = true;
  isSignedIn = false;
  InstrutionCallBack = nullptr;
  _lastAccountSwitchAnswer.reset();
  _profileService.reset();
}

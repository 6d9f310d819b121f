#include "platform/services/cloud/QuarnAdapter.h"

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

void QuarnAdapter::Reset() {
  canEnterGame = true;
  isSignedIn = false;
  _profileService.reset();
}

#pragma once

#include <string>

#include "engine/scene/Runtime.h"
#include "platform/services/cloud/QuarnAdapter.h"
#include "platform/services/cloud/QuarnClient.h"
#include "platform/services/cloud/library/QuarnLibraryFaults.h"

// Signs the player in to the cloud profile the way a platform login does, through the adapter, the client
// and the stand-in library: a login record for `openId`, a sign-in on the messenger channel, and frames
// until the session is signed in. True once it is.
inline bool SignInToCloud(const std::string& openId = "test-player") {
  QuarnAdapter& adapter = QuarnAdapter::Instance();
  adapter.InitQuarn();
  Quarn::QuarnLoginRet login;
  login.Platform = static_cast<int>(Quarn::ChannelType::Kavo);
  login.OpenId = openId;
  login.UserId = openId;
  Quarn::QuarnClient* client = Quarn::QuarnClient::Instance();
  if (!client->SetLoginRet(login, "")) return false;
  client->SignIn(Quarn::ChannelType::Kavo);
  for (int frame = 0; frame < 10 && !adapter.isSignedIn; ++frame) engine::Runtime::Current().Step(1.0f / 60.0f);
  return adapter.isSignedIn;
}

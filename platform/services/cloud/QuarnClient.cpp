/*
 * Owns the one client behind the abstract interface and rebuilds the whole client layer between
 * runs; callers of Instance get a plain pointer that ResetForNewRun invalidates.
 */
#include "platform/services/cloud/QuarnClient.h"

#include <memory>

#include "platform/services/cloud/ExtendService.h"
#include "platform/services/cloud/ProfileService.h"
#include "platform/services/cloud/QuarnClientImpl.h"
#include "platform/services/cloud/ZindleObjectManager.h"
#include "platform/services/cloud/library/QuarnLibraryRun.h"

namespace Quarn {

namespace {
std::unique_ptr<QuarnClient>& Slot() {
  static std::unique_ptr<QuarnClient> client;
  return client;
}
}  // namespace

QuarnClient* QuarnClient::Instance() {
  std::unique_ptr<QuarnClient>& client = Slot();
  if (!client) client = std::make_unique<QuarnClientImpl>();
  return client.get();
}

void QuarnClient::ResetForNewRun() {
  // The client and both services are destroyed while the manager and the library still exist; only
  // then are those two restarted.
  Slot().reset();
  ProfileService::ResetForNewRun();
  ExtendService::ResetForNewRun();
  ZindleObjectManager::ResetForNewRun();
  QuarnLibrary::Restart();
}

}  // namespace Quarn

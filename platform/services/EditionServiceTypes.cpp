/*
 * Puts the analytics and sharing service types into the registry that TypeRegistry::Get() returns,
 * and binds two button methods to string names.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/services/analytics/AnalyticsEventMap.h"
#include "platform/services/analytics/GameAnalytics.h"
#include "platform/services/analytics/OrrinetButtonAnalytics.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/share/SocialNetworkService.h"

void RegisterEditionServiceTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<GameAnalytics>();
  types.Register<TimeTracker>();
  types.Register<AnalyticsEventMap>();
  types.Register<SocialNetworkService>();
  // Each string is written out beside its pointer, so renaming the C++ method leaves the
  // registered name unchanged.
  types.Register<OrrinetButtonAnalytics>()
      .Method("SendClickOnPetitionLink", &OrrinetButtonAnalytics::SendClickOnPetitionLink)
      .Method("SendOpenContentEvent", &OrrinetButtonAnalytics::SendOpenContentEvent);
}

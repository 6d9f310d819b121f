// Registers the edition services' types that scenes may name.
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "platform/services/analytics/OrrinetButtonAnalytics.h"

void RegisterServiceTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<OrrinetButtonAnalytics>()
      .Method("SendClickOnPetitionLink", &OrrinetButtonAnalytics::SendClickOnPetitionLink)
      .Method("SendOpenContentEvent", &OrrinetButtonAnalytics::SendOpenContentEvent);
}

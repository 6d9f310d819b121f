/*
 * Resolves a trigger to its event name by a linear scan of the table.
 */
#include "platform/services/analytics/AnalyticsEventMap.h"

#include "core/save/StaticIDBehaviour.h"

std::string AnalyticsEventMap::GetEventNameForTriggerInScene(const StaticIDBehaviour* trigger,
                                                             const Scene* scene) const {
  // A null trigger or scene gives the same empty string as no match.
  if (trigger == nullptr || scene == nullptr) return {};
  for (const AnalyticsEventEntry& entry : analyticsEvents)
    if (entry.triggerId == trigger->Id() && entry.triggerName == trigger->gameObject()->name &&
        entry.scene == scene->path())
      return entry.eventName;
  return {};
}

#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/content/Asset.h"

class StaticIDBehaviour;

struct AnalyticsEventEntry {
  std::string triggerId;
  std::string triggerName;  // the trigger's object name
  std::string scene;        // scene path
  std::string eventName;

  std::string ToStringVerbose() const {
    return "AnalyticsEventEntry\n\teventName: " + eventName + "\n\ttriggerId: " + triggerId +
           "\n\ttriggerName: " + triggerName + "\n\tscene: " + scene;
  }
};
BOOST_DESCRIBE_STRUCT(AnalyticsEventEntry, (), (triggerId, triggerName, scene, eventName))

// A level's table from triggers to analytics event names.
class AnalyticsEventMap : public Asset {
 public:
  std::vector<AnalyticsEventEntry> analyticsEvents;

  // The first entry matching the trigger's id, its object's name and the scene's path; "" when none does.
  std::string GetEventNameForTriggerInScene(const StaticIDBehaviour* trigger, const Scene* scene) const;
};
BOOST_DESCRIBE_STRUCT(AnalyticsEventMap, (), (analyticsEvents))

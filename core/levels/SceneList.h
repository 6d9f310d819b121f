#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/content/Asset.h"
#include "platform/services/analytics/AnalyticsEventMap.h"
#include "presentation/audio/AudioEventLinkMap.h"

// One level: its scenes in play order. The asset's name is the level's name, the key of the level in
// progress, analytics and stored settings.
class SceneList : public Asset {
 public:
  std::vector<std::string> scenes;  // scene paths; index 0 is the first scene
  Ref<AnalyticsEventMap> analytics;
  Ref<AudioEventLinkMap> eventLinkMap;  // may be none
  std::string googleAchievementId;

  const std::string& levelName() const { return name; }
  // The path's position in `scenes`, -1 when absent.
  int IndexOf(const std::string& scenePath) const;
  bool Contains(const std::string& scenePath) const { return IndexOf(scenePath) >= 0; }
};
BOOST_DESCRIBE_STRUCT(SceneList, (), (scenes, analytics, eventLinkMap, googleAchievementId))

/*
 * Finds an event name in a table by a trigger's id, object name and scene path together.
 */
#include "platform/services/analytics/AnalyticsEventMap.h"

#include "core/save/StaticIDBehaviour.h"
#include "support/EngineTest.h"

namespace {

class AnalyticsEventMapTest : public EngineTest {};

TEST_F(AnalyticsEventMapTest, TheFirstEntryMatchingIdNameAndSceneGivesTheEvent) {
  auto* trigger = Make("Gate")->AddComponent<StaticIDBehaviour>();
  trigger->SetId("t-1");
  AnalyticsEventMap map;
  // The first two rows each differ from the trigger in one field only, so a lookup that skipped
  // that field would return its WRONG name.
  map.analyticsEvents = {
      {"t-1", "Gate", "Assets/Scenes/Other.scene", "WRONG_SCENE"},
      {"t-1", "Door", scene->path(), "WRONG_NAME"},
      {"t-1", "Gate", scene->path(), "FIRST"},
      {"t-1", "Gate", scene->path(), "SECOND"},
  };
  EXPECT_EQ(map.GetEventNameForTriggerInScene(trigger, scene), "FIRST");
  // An unknown id and a null trigger both give an empty name.
  trigger->SetId("t-2");
  EXPECT_EQ(map.GetEventNameForTriggerInScene(trigger, scene), "");
  EXPECT_EQ(map.GetEventNameForTriggerInScene(nullptr, scene), "");
  EXPECT_EQ(map.analyticsEvents[2].ToStringVerbose(),
            "AnalyticsEventEntry\n\teventName: FIRST\n\ttriggerId: t-1\n\ttriggerName: Gate\n\tscene: " + scene->path());
}

}  // namespace

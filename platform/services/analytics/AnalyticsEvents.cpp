#include "platform/services/analytics/AnalyticsEvents.h"

#include "engine/core/ToText.h"
#include "platform/services/analytics/GameAnalytics.h"

void LevelCompleteEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars(
      "LEVELCOMPLETE", {"LevelName", levelName, "RawTimeMins", ToText(rawTimeMins), "RoundedTime", ToText(roundedTime),
                        "NumTimesCompletedBefore", ToText(numTimesCompletedBefore), "HeadPhonesOn",
                        ToText(areHeadPhonesOn), "AudioVolume", ToText(audioVolume)});
}

void ChunkCompleteEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars(
      "CHUNKCOMPLETE",
      {"LevelName", levelName, "ChunkName", levelName + "_" + chunkName, "RawTimeMins", ToText(rawTimeMins),
       "RoundedTime", ToText(roundedTime), "NumTimesCompletedBefore", ToText(numTimesCompletedBefore), "HeadPhonesOn",
       ToText(areHeadPhonesOn), "AudioVolume", ToText(audioVolume)});
}

void LevelFlowEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("LEVELFLOW",
                                  {"LevelName", levelName, "ChunkName", chunkName, "EventType", ToText(eventType)});
}

void AudioMuteStateEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("AUDIOMUTESTATE", {"IsAudioOn", ToText(isAudioOn)});
}

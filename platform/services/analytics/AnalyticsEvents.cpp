/*
 * Turns each event's fields into one GameAnalytics call: an event name plus a flat list in which
 * names and values alternate, or the name alone for events without data. Order matters, since a
 * value belongs to the name just before it. The screenshot events build on one another: each later
 * stage takes the earlier stage's Values() and appends its own pairs, so a pair added to the first
 * reaches all three.
 */
#include "platform/services/analytics/AnalyticsEvents.h"

#include <cstdio>

#include "engine/core/ToText.h"
#include "platform/services/analytics/GameAnalytics.h"

namespace {
// Fixes the precision, so 1.5 becomes "1.50"; the decimal mark follows the C locale.
std::string TwoDecimals(float value) {
  // The largest float needs 39 integer digits, a sign, the point, two decimals and the terminator:
  // 44 characters, which fit.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}
}  // namespace

void LevelCompleteEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars(
      "LEVELCOMPLETE", {"LevelName", levelName, "RawTimeMins", ToText(rawTimeMins), "RoundedTime", ToText(roundedTime),
                        "NumTimesCompletedBefore", ToText(numTimesCompletedBefore), "HeadPhonesOn",
                        ToText(areHeadPhonesOn), "AudioVolume", ToText(audioVolume)});
}

void LevelFlowEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("LEVELFLOW",
                                  {"LevelName", levelName, "ChunkName", chunkName, "EventType", ToText(eventType)});
}

// The chunk name is sent with its level in front, so "Intro" in "L1" becomes "L1_Intro";
// LevelFlowEvent sends the bare chunkName.
void ChunkCompleteEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars(
      "CHUNKCOMPLETE",
      {"LevelName", levelName, "ChunkName", levelName + "_" + chunkName, "RawTimeMins", ToText(rawTimeMins),
       "RoundedTime", ToText(roundedTime), "NumTimesCompletedBefore", ToText(numTimesCompletedBefore), "HeadPhonesOn",
       ToText(areHeadPhonesOn), "AudioVolume", ToText(audioVolume)});
}

void ChunkPerformanceEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("CHUNKPERFORMANCE", {"LevelName", levelName, "ChunkName",
                                                       levelName + "_" + chunkName, "AverageFps", ToText(averageFps)});
}

void VisitPageEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("VISITPAGE",
                                  {"LevelName", levelName, "PageName", pageName, "PageUrl", pageUrl});
}

void ChangeLanguageEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("CHANGELANGUAGE",
                                  {"DeviceLanguage", ToText(deviceLanguage), "OriginalLanguage",
                                   ToText(originalLanguage), "NewLanguage", ToText(newLanguage)});
}

void ResetPlayerProgressEvent::PostEvent() const { GameAnalytics::LogEvent("RESETPLAYERPROGRESS"); }

void AudioMuteStateEvent::PostEvent() const {
  GameAnalytics::LogEventWithVars("AUDIOMUTESTATE", {"IsAudioOn", ToText(isAudioOn)});
}

std::vector<std::string> ScreenshotModeEnabledEvent::Values() const {
  return {"LevelName",  levelName,        "ChunkName",        chunkName,   "SceneName",
          sceneName,    "CameraTargetName", cameraTargetName, "ImageSource", ToText(imageSource)};
}

void ScreenshotModeEnabledEvent::PostEvent() const { GameAnalytics::LogEventWithVars("SCREENSHOTMODEENABLED", Values()); }

std::vector<std::string> ScreenshotTakenEvent::Values() const {
  // The qualifier selects the earlier stage's list; a plain Values() here would call this same
  // function without end.
  std::vector<std::string> values = ScreenshotModeEnabledEvent::Values();
  values.insert(values.end(), {"ZoomLevel", TwoDecimals(zoomLevel), "CaptureSize", ToText(captureSize)});
  return values;
}

void ScreenshotTakenEvent::PostEvent() const { GameAnalytics::LogEventWithVars("SCREENSHOTTAKEN", Values()); }

void ScreenshotSharedEvent::PostEvent() const {
  // Five pairs from the first stage and two from the second arrive here; two more make nine, or 18
  // strings.
  std::vector<std::string> values = ScreenshotTakenEvent::Values();
  values.insert(values.end(), {"SharedOn", sharedOn, "ShareResult", ToText(shareResult)});
  GameAnalytics::LogEventWithVars("SCREENSHOTSHARED", values);
}

void OrrinetClickOnPetitionLinkEvent::PostEvent() const { GameAnalytics::LogEvent("ORRINET_CLICK_ON_PETITION"); }

void OrrinetOpenContentEvent::PostEvent() const { GameAnalytics::LogEvent("ORRINET_OPEN_CONTENT"); }

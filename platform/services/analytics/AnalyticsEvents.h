/*
 * Plain value records that a caller fills in and then posts with PostEvent, which is const and so
 * leaves the fields as they were. The records share no state and depend on no order among
 * themselves. The three screenshot events form a chain (enabled, taken, shared), each adding its
 * own fields to those it inherits. No method is virtual, so the static type of the object decides
 * which event goes out. The enumerations are described through Boost.Describe so that their names
 * are available as text at run time.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "frontend/text/TextLanguage.h"

// Analytics records: each posts one event through GameAnalytics, its values as name/value texts in a fixed
// order (whole numbers in decimal, fractions in their shortest form, "True"/"False", enumerations by name).

struct LevelCompleteEvent {
  std::string levelName;
  float rawTimeMins = 0.0f;
  int roundedTime = 0;
  int numTimesCompletedBefore = 0;
  bool areHeadPhonesOn = false;
  float audioVolume = 0.0f;

  void PostEvent() const;  // "LEVELCOMPLETE"
};

struct LevelFlowEvent {
  // The enumerator's name is what gets posted, so renaming one changes what the reports receive,
  // while changing its number does not.
  enum class EventType { StartOver = 0, Resume = 1, Quit = 2 };

  std::string levelName;
  std::string chunkName;
  EventType eventType = EventType::StartOver;

  void PostEvent() const;  // "LEVELFLOW"
};
// Boost.Describe knows the enumerators listed here and no others, so one added to the enumeration
// has to be added to this list too.
BOOST_DESCRIBE_ENUM(LevelFlowEvent::EventType, StartOver, Resume, Quit)

struct ChunkCompleteEvent {
  std::string levelName;
  std::string chunkName;  // posted as level name + "_" + chunk name
  float rawTimeMins = 0.0f;
  int roundedTime = 0;
  int numTimesCompletedBefore = 0;
  bool areHeadPhonesOn = false;
  float audioVolume = 0.0f;

  void PostEvent() const;  // "CHUNKCOMPLETE"
};

struct ChunkPerformanceEvent {
  std::string levelName;
  std::string chunkName;  // posted as level name + "_" + chunk name
  float averageFps = 0.0f;

  void PostEvent() const;  // "CHUNKPERFORMANCE"
};

struct VisitPageEvent {
  std::string levelName;
  std::string pageName;
  std::string pageUrl;

  void PostEvent() const;  // "VISITPAGE"
};

struct ChangeLanguageEvent {
  // An unset language goes out as English and looks the same as a real English one, so a caller
  // fills in all three.
  TextLanguage deviceLanguage = TextLanguage::English;
  TextLanguage originalLanguage = TextLanguage::English;
  TextLanguage newLanguage = TextLanguage::English;

  void PostEvent() const;  // "CHANGELANGUAGE"
};

struct ResetPlayerProgressEvent {
  void PostEvent() const;  // "RESETPLAYERPROGRESS"
};

struct AudioMuteStateEvent {
  bool isAudioOn = true;

  void PostEvent() const;  // "AUDIOMUTESTATE"
};

struct ScreenshotModeEnabledEvent {
  enum class ImageSource { FinishLevel = 0, PauseMenu = 1, MandalaView = 2 };

  std::string levelName;
  std::string chunkName;
  std::string sceneName;
  std::string cameraTargetName;
  ImageSource imageSource = ImageSource::PauseMenu;

  void PostEvent() const;  // "SCREENSHOTMODEENABLED"

 protected:
  // Not virtual: ScreenshotTakenEvent declares its own Values, which hides this one, and
  // ScreenshotSharedEvent, declaring none, finds that version.
  std::vector<std::string> Values() const;
};
BOOST_DESCRIBE_ENUM(ScreenshotModeEnabledEvent::ImageSource, FinishLevel, PauseMenu, MandalaView)

struct ScreenshotTakenEvent : ScreenshotModeEnabledEvent {
  enum class CaptureSize { FullScreen = 0, Square = 1 };

  float zoomLevel = 1.0f;  // posted with two decimals
  CaptureSize captureSize = CaptureSize::FullScreen;

  void PostEvent() const;  // "SCREENSHOTTAKEN"

 protected:
  std::vector<std::string> Values() const;
};
BOOST_DESCRIBE_ENUM(ScreenshotTakenEvent::CaptureSize, FullScreen, Square)

struct ScreenshotSharedEvent : ScreenshotTakenEvent {
  enum class ShareResult { Success = 0, Failure = 1 };

  std::string sharedOn;
  ShareResult shareResult = ShareResult::Success;

  void PostEvent() const;  // "SCREENSHOTSHARED"
};
BOOST_DESCRIBE_ENUM(ScreenshotSharedEvent::ShareResult, Success, Failure)

struct OrrinetClickOnPetitionLinkEvent {
  void PostEvent() const;  // "ORRINET_CLICK_ON_PETITION"
};

struct OrrinetOpenContentEvent {
  void PostEvent() const;  // "ORRINET_OPEN_CONTENT"
};

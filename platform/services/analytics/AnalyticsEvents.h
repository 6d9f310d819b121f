#pragma once

#include <boost/describe/enum.hpp>
#include <string>

// Analytics records: each posts one event of name/value texts through GameAnalytics.

struct LevelCompleteEvent {
  std::string levelName;
  float rawTimeMins = 0.0f;
  int roundedTime = 0;
  int numTimesCompletedBefore = 0;
  bool areHeadPhonesOn = false;
  float audioVolume = 0.0f;

  void PostEvent() const;  // "LEVELCOMPLETE"
};

struct ChunkCompleteEvent {
  std::string levelName;
  std::string chunkName;
  float rawTimeMins = 0.0f;
  int roundedTime = 0;
  int numTimesCompletedBefore = 0;
  bool areHeadPhonesOn = false;
  float audioVolume = 0.0f;

  void PostEvent() const;  // "CHUNKCOMPLETE"
};

struct LevelFlowEvent {
  enum class EventType { StartOver = 0, Resume = 1, Quit = 2 };

  std::string levelName;
  std::string chunkName;
  EventType eventType = EventType::StartOver;

  void PostEvent() const;  // "LEVELFLOW"
};
BOOST_DESCRIBE_ENUM(LevelFlowEvent::EventType, StartOver, Resume, Quit)

struct AudioMuteStateEvent {
  bool isAudioOn = true;

  void PostEvent() const;  // "AUDIOMUTESTATE"
};

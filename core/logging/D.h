#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/ToText.h"

// The game's logging facade: one line of the platform log from a list of values, the frame number first.
// By convention the first value is a category tag ("Nav", "Sequencer", ...). A runtime object given last
// (after at least one other value) also becomes the line's context.
class D {
 public:
  struct LogItem {
    engine::LogType type;
    std::string message;
    std::string stack;
    float time;  // real seconds since start-up when captured
  };

  template <class... Args>
  static void Error(const Args&... objects) {
    Write(engine::LogLevel::Error, nullptr, objects...);
  }
  template <class... Args>
  static void Warn(const Args&... objects) {
    Write(engine::LogLevel::Warning, nullptr, objects...);
  }
  // The flag is printed first and nothing filters on it.
  template <class... Args>
  static void Warn(int filterFlag, const Args&... objects) {
    Write(engine::LogLevel::Warning, &filterFlag, objects...);
  }
  template <class... Args>
  static void Log(const Args&... objects) {
    Write(engine::LogLevel::Info, nullptr, objects...);
  }

  // Shape of the platform log's message callback; appends to the capture list under its lock.
  static void HandleMessageReceived(const std::string& condition, const std::string& stackTrace,
                                    engine::LogType type);
  static std::vector<LogItem> CapturedLogs();
  static void ClearCapturedLogs();

 private:
  template <class... Args>
  static void Write(engine::LogLevel level, const int* flag, const Args&... objects) {
    // Built in one buffer per line; lines are written on the main thread only.
    std::string& line = LineBuffer();
    line.clear();
    if (flag != nullptr) line += std::to_string(*flag) + " ";
    line += std::to_string(engine::Time::frameCount());
    ((line += ' ', line += engine::ToText(objects)), ...);
    engine::Object* context = nullptr;
    if constexpr (sizeof...(Args) > 1) context = LastObject(objects...);
    std::string text;
    text.swap(line);
    engine::Log::Write(level, text, context);
  }

  template <class First, class... Rest>
  static engine::Object* LastObject(const First& first, const Rest&... rest) {
    if constexpr (sizeof...(Rest) == 0)
      return engine::AsObject(first);
    else
      return LastObject(rest...);
  }

  static std::string& LineBuffer();
  static std::mutex _locker;
  static std::vector<LogItem> logs;
};

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The kinds of message the platform log reports to its listeners.
enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogEntry {
  LogLevel level;
  std::string text;
  Ref<Object> context;  // the object the line points at, if any
};

// The platform log. Lines go to stderr unless a capture is active (tests) or a sink is installed.
class Log {
 public:
  static void Write(LogLevel level, std::string_view text, Object* context = nullptr);
  static void Info(std::string_view text, Object* context = nullptr) { Write(LogLevel::Info, text, context); }
  static void Warning(std::string_view text, Object* context = nullptr) { Write(LogLevel::Warning, text, context); }
  static void Error(std::string_view text, Object* context = nullptr) { Write(LogLevel::Error, text, context); }

  // Extra listener of every line (the platform log's message callback); returns an id for removal.
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Lines below this level are dropped before anything sees them.
  static void SetMinimumLevel(LogLevel level);
};

// Collects every log line while it lives (nested captures each see every line), silencing stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return _entries; }
  std::size_t Count(LogLevel level) const;
  std::size_t Count(LogLevel level, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { _entries.clear(); }
  // Every captured line, one per row, for failure messages.
  std::string Dump() const;

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
};

}  // namespace engine

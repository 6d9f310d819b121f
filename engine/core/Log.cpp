/*
 * Sends each log line that passes the minimum level to the active captures, or to stderr when
 * there are none, and then to the listeners. Captures add themselves to the shared state on
 * construction and leave it on destruction, so their scope decides how long they collect. One
 * mutex guards the capture list, the listener list and the minimum level.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextListenerId = 1;
  LogLevel minimum = LogLevel::Info;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "E";
    case LogLevel::Warning: return "W";
    case LogLevel::Info: return "I";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, Object* context) {
  LogState& state = State();
  std::vector<Listener> listeners;
  LogEntry entry{level, std::string(text), Ref<Object>(context)};
  {
    std::lock_guard lock(state.mutex);
    // Levels compare in the order Info, Warning, Error: a minimum of Warning drops Info and keeps
    // the other two.
    if (level < state.minimum) return;
    for (LogCapture* capture : state.captures) capture->_entries.push_back(entry);
    if (state.captures.empty()) std::fprintf(stderr, "[%s] %s\n", LevelTag(level), entry.text.c_str());
    // Copied under the lock, so a listener removed after this point can still receive this line.
    for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
  }
  // Listeners run outside the lock so they may log themselves.
  for (auto& listener : listeners) listener(entry);
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextListenerId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [id](const auto& item) { return item.first == id; });
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.minimum = level;
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  // Write fills captures under the same lock, so it can't reach this one once it is off the list.
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [level](const LogEntry& e) { return e.level == level; }));
}

// The match is case-sensitive, and an empty fragment matches every entry of the level.
std::size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

std::string LogCapture::Dump() const {
  std::string out;
  for (const LogEntry& e : _entries) {
    out += "[";
    out += LevelTag(e.level);
    out += "] ";
    out += e.text;
    out += "\n";
  }
  return out;
}

}  // namespace engine

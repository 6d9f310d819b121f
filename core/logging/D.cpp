/*
 * Collects log messages in one list behind a mutex. Readers get a copy, so the list can grow or be
 * cleared while they walk through theirs.
 */
#include "core/logging/D.h"

std::mutex D::_locker;
std::vector<D::LogItem> D::logs;

std::string& D::LineBuffer() {
  static std::string buffer;
  return buffer;
}

void D::HandleMessageReceived(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
  LogItem item{type, condition, stackTrace, engine::Time::realtimeSinceStartup()};
  std::lock_guard lock(_locker);
  logs.push_back(std::move(item));
}

std::vector<D::LogItem> D::CapturedLogs() {
  std::lock_guard lock(_locker);
  return logs;
}

void D::ClearCapturedLogs() {
  std::lock_guard lock(_locker);
  logs.clear();
}

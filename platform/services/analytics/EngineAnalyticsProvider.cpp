/*
 * Turns alternating key/value texts into keyed event data and hands it to the engine's analytics
 * service. Sending does not depend on the session having started; the flag just keeps the start
 * event from going out twice.
 */
#include "platform/services/analytics/EngineAnalyticsProvider.h"

#include <algorithm>
#include <utility>

#include "core/logging/D.h"
#include "engine/analytics/AnalyticsService.h"

void EngineAnalyticsProvider::StartSession(const std::string&) {
  if (_isInitialised) return;
  LogEvent("SessionStarted");
  _isInitialised = true;
}

void EngineAnalyticsProvider::SetUserId(const std::string& userId) { engine::AnalyticsService::SetUserId(userId); }

void EngineAnalyticsProvider::LogEvent(const std::string& name) { engine::AnalyticsService::SendCustomEvent(name); }

void EngineAnalyticsProvider::LogEventWithVars(const std::string& name, const std::vector<std::string>& values) {
  if (values.empty()) return;
  std::vector<std::pair<std::string, std::string>> data;
  // Stops before a key without a value. The texts a, 1, b, 2, a, 3 give a=3, b=2; a lone key gives
  // a warning and an event with empty data.
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    auto same = std::find_if(data.begin(), data.end(), [&](const auto& entry) { return entry.first == values[i]; });
    if (same != data.end())
      same->second = values[i + 1];  // a repeated key keeps its place and takes the later value
    else
      data.emplace_back(values[i], values[i + 1]);
  }
  // A key with no value after it would read past the array.
  if (values.size() % 2 != 0) D::Warn("Analytics", "event", name, "drops key", values.back(), "which has no value");
  engine::AnalyticsService::SendCustomEvent(name, std::move(data));
}

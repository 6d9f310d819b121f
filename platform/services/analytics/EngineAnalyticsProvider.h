#pragma once

#include "platform/services/analytics/AnalyticsProvider.h"

// The engine's own analytics service: custom events, their data keyed by the given keys.
class EngineAnalyticsProvider : public AnalyticsProvider {
 public:
  // Once: logs "SessionStarted".
  void StartSession(const std::string& appId) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name) override;
  // Each key maps to the value after it; nothing is sent for an empty array.
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override;
};

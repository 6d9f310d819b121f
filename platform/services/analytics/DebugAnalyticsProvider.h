#pragma once

#include "platform/services/analytics/AnalyticsProvider.h"

// A back end that takes every call and does nothing with it.
class DebugAnalyticsProvider : public AnalyticsProvider {
 public:
  void StartSession(const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string&) override {}
  void LogEventWithVars(const std::string&, const std::vector<std::string>&) override {}
};

#pragma once

#if BRISEL_DEVELOPER

#include "platform/services/analytics/AnalyticsProvider.h"

// Developer builds only: writes every event to the log as one line, "Analytics NAME" followed by each
// key=value in the order posted, so what the game reports can be read without a back end.
class LoggingAnalyticsProvider : public AnalyticsProvider {
 public:
  void StartSession(const std::string& appId) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name) override;
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override;

  // The line an event is logged as (after the frame number).
  static std::string Line(const std::string& name, const std::vector<std::string>& values);
};

#endif

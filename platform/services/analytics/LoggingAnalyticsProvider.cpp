/*
 * Renders analytics calls as log lines; events go through Line, which keeps the formatting apart
 * from the logging.
 */
#include "platform/services/analytics/LoggingAnalyticsProvider.h"

#if BRISEL_DEVELOPER

#include "core/logging/D.h"

void LoggingAnalyticsProvider::StartSession(const std::string& appId) {
  _isInitialised = true;
  D::Log("Analytics", "session started for", appId);
}

// The id itself stays out of the log.
void LoggingAnalyticsProvider::SetUserId(const std::string&) { D::Log("Analytics", "user id set"); }

void LoggingAnalyticsProvider::LogEvent(const std::string& name) { D::Log(Line(name, {})); }

void LoggingAnalyticsProvider::LogEventWithVars(const std::string& name, const std::vector<std::string>& values) {
  D::Log(Line(name, values));
}

// An event E with a, 1, b becomes "Analytics E a=1 b=": a last key without a value keeps its
// equals sign.
std::string LoggingAnalyticsProvider::Line(const std::string& name, const std::vector<std::string>& values) {
  std::string line = "Analytics " + name;
  for (std::size_t i = 0; i < values.size(); i += 2) {
    line += ' ';
    line += values[i];
    line += '=';
    if (i + 1 < values.size()) line += values[i + 1];
  }
  return line;
}

#endif

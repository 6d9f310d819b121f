#pragma once

#include <string>
#include <vector>

// An analytics back end. This edition installs none.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;

  virtual void StartSession(const std::string& appId) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  // Keys and values alternate.
  virtual void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) = 0;

  bool isInitialised() const { return _isInitialised; }

 protected:
  bool _isInitialised = false;
};

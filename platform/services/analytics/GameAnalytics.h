#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"

// An analytics back end. This edition installs none.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;
  virtual void LogEvent(const std::string& name) = 0;
  // Keys and values alternate.
  virtual void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) = 0;
};

// The analytics facade on the kept global object: events go to the installed back end, or nowhere.
class GameAnalytics : public Component {
 public:
  static void LogEvent(const std::string& name);
  static void LogEventWithVars(const std::string& name, const std::vector<std::string>& values);
  // None removes it.
  static void SetProvider(std::unique_ptr<AnalyticsProvider> provider);

 private:
  static std::unique_ptr<AnalyticsProvider>& Provider();
};

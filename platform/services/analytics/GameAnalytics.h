#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/services/analytics/AnalyticsProvider.h"

// The analytics facade on the kept global object: events go to the installed back end, or nowhere.
class GameAnalytics : public Component {
 public:
  static void LogEvent(const std::string& name);
  static void LogEventWithVars(const std::string& name, const std::vector<std::string>& values);
  static void SetUserId(const std::string& userId);
  // None removes it.
  static void SetProvider(std::unique_ptr<AnalyticsProvider> provider);

 private:
  static std::unique_ptr<AnalyticsProvider>& Provider();
};

#pragma once

#include <memory>
#include <vector>

#include "platform/services/analytics/AnalyticsProvider.h"

// Passes every call to each of its providers in order. Starting the session adds the platform plug-in's
// provider on Android and starts them all; until then every other call is dropped.
class BriselAnalyticsProvider : public AnalyticsProvider {
 public:
  BriselAnalyticsProvider() = default;
  explicit BriselAnalyticsProvider(std::vector<std::unique_ptr<AnalyticsProvider>> providers)
      : _analyticsProviders(std::move(providers)) {}

  void StartSession(const std::string& appId) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name) override;
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override;

 private:
  std::vector<std::unique_ptr<AnalyticsProvider>> _analyticsProviders;
};

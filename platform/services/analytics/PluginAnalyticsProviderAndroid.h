#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/services/analytics/AnalyticsProvider.h"

// The studio's analytics plug-in class on the platform side, called through its static methods.
class AnalyticsPluginClass {
 public:
  virtual ~AnalyticsPluginClass() = default;
  virtual void CallStatic(std::string_view method, std::string_view argument) = 0;
};

// Calls the plug-in class: "startSession" (which binds the class, so it comes first), "setUserId",
// "logEvent" and "logEventWithParams" with one text, the name and the values joined by commas. The values
// are not escaped: a comma inside one reads as a separator on the platform side.
class PluginAnalyticsProviderAndroid : public AnalyticsProvider {
 public:
  using ClassBinder = std::function<std::unique_ptr<AnalyticsPluginClass>()>;

  // Without a binder (no platform side on this machine) nothing is ever bound and every call is dropped.
  explicit PluginAnalyticsProviderAndroid(ClassBinder binder = {}) : _binder(std::move(binder)) {}

  void StartSession(const std::string& appId) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name) override;
  void LogEventWithVars(const std::string& name, const std::vector<std::string>& values) override;

 private:
  void Call(std::string_view method, std::string_view argument);

  ClassBinder _binder;
  std::unique_ptr<AnalyticsPluginClass> _class;
};

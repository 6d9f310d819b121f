/*
 * Passes analytics calls to a bound platform class as a method name and one text; Call drops them
 * while no class is bound.
 */
#include "platform/services/analytics/PluginAnalyticsProviderAndroid.h"

void PluginAnalyticsProviderAndroid::StartSession(const std::string& appId) {
  // A class already bound is kept, so a repeated start does not bind again.
  if (!_class && _binder) _class = _binder();
  Call("startSession", appId);
  _isInitialised = _class != nullptr;
}

void PluginAnalyticsProviderAndroid::SetUserId(const std::string& userId) { Call("setUserId", userId); }

void PluginAnalyticsProviderAndroid::LogEvent(const std::string& name) { Call("logEvent", name); }

void PluginAnalyticsProviderAndroid::LogEventWithVars(const std::string& name, const std::vector<std::string>& values) {
  // Event E with a, 1 gives "E,a,1"; without values the comma stays, giving "E,".
  std::string joined = name + ",";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += ',';
    joined += values[i];
  }
  Call("logEventWithParams", joined);
}

void PluginAnalyticsProviderAndroid::Call(std::string_view method, std::string_view argument) {
  if (_class) _class->CallStatic(method, argument);
}

/*
 * Fans each analytics call out to a list of owned providers, behind a flag that StartSession
 * raises.
 */
#include "platform/services/analytics/BriselAnalyticsProvider.h"

#include "platform/services/analytics/PluginAnalyticsProviderAndroid.h"

// Meant to run once per object: on Android a second call would add another plug-in provider and
// start the earlier ones again.
void BriselAnalyticsProvider::StartSession(const std::string& appId) {
#if defined(__ANDROID__)
  _analyticsProviders.push_back(std::make_unique<PluginAnalyticsProviderAndroid>());
#endif
  for (const auto& provider : _analyticsProviders) provider->StartSession(appId);
  // Set whether or not a provider managed to start; each one keeps its own flag.
  _isInitialised = true;
}

void BriselAnalyticsProvider::SetUserId(const std::string& userId) {
  if (!_isInitialised) return;
  for (const auto& provider : _analyticsProviders) provider->SetUserId(userId);
}

void BriselAnalyticsProvider::LogEvent(const std::string& name) {
  if (!_isInitialised) return;
  for (const auto& provider : _analyticsProviders) provider->LogEvent(name);
}

void BriselAnalyticsProvider::LogEventWithVars(const std::string& name, const std::vector<std::string>& values) {
  if (!_isInitialised) return;
  for (const auto& provider : _analyticsProviders) provider->LogEventWithVars(name, values);
}

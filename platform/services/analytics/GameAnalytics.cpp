/*
 * Forwards static analytics calls to one provider shared by the whole process, and drops them
 * while none is installed.
 */
#include "platform/services/analytics/GameAnalytics.h"

// Returned by reference so that SetProvider can replace the owner in place, which destroys the
// previous provider.
std::unique_ptr<AnalyticsProvider>& GameAnalytics::Provider() {
  static std::unique_ptr<AnalyticsProvider> provider;
  return provider;
}

void GameAnalytics::SetProvider(std::unique_ptr<AnalyticsProvider> provider) { Provider() = std::move(provider); }

void GameAnalytics::LogEvent(const std::string& name) {
  if (Provider()) Provider()->LogEvent(name);
}

void GameAnalytics::LogEventWithVars(const std::string& name, const std::vector<std::string>& values) {
  if (Provider()) Provider()->LogEventWithVars(name, values);
}

void GameAnalytics::SetUserId(const std::string& userId) {
  if (Provider()) Provider()->SetUserId(userId);
}

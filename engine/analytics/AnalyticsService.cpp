/*
 * Holds the analytics user id and a bounded queue of custom events in one static state that all
 * the methods share.
 */
#include "engine/analytics/AnalyticsService.h"

namespace engine {

namespace {
struct State {
  std::string userId;
  std::deque<AnalyticsService::CustomEvent> events;
};
State& Current() {
  static State state;
  return state;
}
}  // namespace

void AnalyticsService::SetUserId(std::string userId) { Current().userId = std::move(userId); }
const std::string& AnalyticsService::userId() { return Current().userId; }

void AnalyticsService::SendCustomEvent(std::string name, std::vector<std::pair<std::string, std::string>> data) {
  std::deque<CustomEvent>& events = Current().events;
  // Dropping the oldest before adding holds the queue at kKeptEvents: with 256 kept, the 257th
  // event pushes out the first.
  if (events.size() == kKeptEvents) events.pop_front();
  events.push_back(CustomEvent{std::move(name), std::move(data)});
}

const std::deque<AnalyticsService::CustomEvent>& AnalyticsService::sentEvents() { return Current().events; }

void AnalyticsService::Reset() { Current() = State{}; }

}  // namespace engine

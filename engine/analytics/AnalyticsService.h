#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The engine's analytics service. On this machine nothing is sent anywhere: it keeps the user id and the
// newest custom events so they can be read back.
class AnalyticsService {
 public:
  static constexpr std::size_t kKeptEvents = 256;

  struct CustomEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> data;  // in the order given
  };

  static void SetUserId(std::string userId);
  static const std::string& userId();
  static void SendCustomEvent(std::string name, std::vector<std::pair<std::string, std::string>> data = {});
  // Oldest first.
  static const std::deque<CustomEvent>& sentEvents();
  static void Reset();
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <vector>

// The platform's social achievements service. No platform service exists in this build: reports are kept
// so they can be read back, and the callback is answered with false.
class SocialAchievements {
 public:
  struct Report {
    std::string achievementId;
    double progress;
  };

  static void ReportProgress(const std::string& achievementId, double progress, const std::function<void(bool)>& done);
  static const std::vector<Report>& reports();
  static void ClearReports();
};

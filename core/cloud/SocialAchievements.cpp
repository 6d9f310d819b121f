/*
 * Appends each report to one list shared by the whole process, which lasts until ClearReports
 * empties it.
 */
#include "core/cloud/SocialAchievements.h"

namespace {
std::vector<SocialAchievements::Report>& Reports() {
  static std::vector<SocialAchievements::Report> reports;
  return reports;
}
}  // namespace

void SocialAchievements::ReportProgress(const std::string& achievementId, double progress,
                                        const std::function<void(bool)>& done) {
  Reports().push_back({achievementId, progress});
  // An empty std::function is skipped, because calling one throws.
  if (done) done(false);
}

const std::vector<SocialAchievements::Report>& SocialAchievements::reports() { return Reports(); }

void SocialAchievements::ClearReports() { Reports().clear(); }

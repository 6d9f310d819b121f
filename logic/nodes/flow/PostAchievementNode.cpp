#include "logic/nodes/flow/PostAchievementNode.h"

#include "core/cloud/SocialAchievements.h"

namespace GameLogic {

void PostAchievementNode::OnExecute() {
  // An empty id is still reported: the platform decides what it means.
  SocialAchievements::ReportProgress(achievementId, 100.0, [](bool) {});
  Finish();
}

}  // namespace GameLogic

#pragma once

#include <string>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Reports an achievement as complete to the platform and goes on without waiting for its answer.
class PostAchievementNode : public TaskNode {
 public:
  std::string achievementId;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "Post Achievement. ID: " + achievementId; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(PostAchievementNode, (), (achievementId))
}  // namespace GameLogic

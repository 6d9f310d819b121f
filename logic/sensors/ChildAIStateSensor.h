#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AIChildCharacter.h"
#include "logic/sensors/Sensor.h"

namespace GameLogic {

// Met while the child's old follow behaviour is in the given state; never without a child.
class ChildAIStateSensor : public Sensor {
 public:
  Ref<AIChildCharacter> childCharacter;
  AIChildFollowParentBehaviour::FollowStatus followStatus = AIChildFollowParentBehaviour::FollowStatus::Following;

  bool AreConditionsMet() override {
    const AIChildCharacter* child = childCharacter.get();
    return child != nullptr && child->childFollowStatus() == followStatus;
  }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(ChildAIStateSensor, (), (childCharacter, followStatus))
}  // namespace GameLogic

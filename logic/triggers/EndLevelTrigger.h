#pragma once

#include <boost/describe.hpp>
#include <limits>

#include "core/flow/GameFlowService.h"
#include "logic/triggers/BaseTrigger.h"

namespace GameLogic {

// Ends the level through the game-flow service a short delay after its sensors are met, once.
class EndLevelTrigger : public BaseTrigger {
 public:
  float delayBeforeEnd = 0.5f;  // seconds of scaled game time

  void Start() override;
  void Update() override;
  void TriggerOn() override;

  bool wantsEndLevel() const { return _wantEndLevel; }
  bool hasEndedLevel() const { return _hasBeenTriggered; }

 private:
  Ref<GameFlowService> _gameFlowService;
  bool _wantEndLevel = false;
  float _timeForEndLevel = std::numeric_limits<float>::max();
  bool _hasBeenTriggered = false;  // the level has been ended; the base's flag is about turning on
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(EndLevelTrigger, (), (delayBeforeEnd))
}  // namespace GameLogic

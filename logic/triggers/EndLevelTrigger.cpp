/*
 * Ends the level in two steps: the base Update turns the trigger on, which sets a deadline, and a
 * later check against that deadline calls the game-flow service.
 */
#include "logic/triggers/EndLevelTrigger.h"

#include "core/logging/D.h"

namespace GameLogic {

void EndLevelTrigger::Start() {
  BaseTrigger::Start();
  _gameFlowService = GameFlowService::Instance();
  if (_gameFlowService == nullptr)
    D::Error("Trigger", "EndLevelTrigger finds no GameFlowService; it cannot end the level", gameObject());
}

void EndLevelTrigger::TriggerOn() {
  _wantEndLevel = true;
  // Turned on at time 10 with the default delay, the level ends on the first Update whose time is
  // past 10.5.
  _timeForEndLevel = Time::time() + delayBeforeEnd;
}

void EndLevelTrigger::Update() {
  BaseTrigger::Update();
  if (!_wantEndLevel || _hasBeenTriggered) return;
  GameFlowService* flow = _gameFlowService.get();
  if (flow == nullptr || !(Time::time() > _timeForEndLevel)) return;
  flow->EndLevel();
  _hasBeenTriggered = true;
}

}  // namespace GameLogic

/*
 * Runs a two-state machine that turns sensor answers into TriggerOn and TriggerOff calls. Update
 * moves _state; the force methods leave it alone and set the flags, which Update reads to decide
 * whether to go on evaluating. So a trigger can be marked as done without its sensors having been
 * met.
 */
#include "logic/triggers/BaseTrigger.h"

#include <cmath>

#include "core/flow/GameFlowService.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/content/SceneManager.h"
#include "platform/services/analytics/AnalyticsEvents.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/device/DeviceUtils.h"

namespace GameLogic {

void BaseTrigger::Start() {
  GameFlowService* flow = GameFlowService::Instance();
  Scene* active = SceneManager::GetActiveScene();
  // Each early return leaves _sendAnalytics false, so Update posts nothing for this trigger.
  if (flow == nullptr || flow->levelMap == nullptr || active == nullptr) return;
  const SceneList* list = flow->levelMap->GetSceneListForPath(active->path());
  if (list == nullptr || list->analytics == nullptr) return;
  _analyticsEventName = list->analytics->GetEventNameForTriggerInScene(this, active);
  _sendAnalytics = !_analyticsEventName.empty();
}

void BaseTrigger::Update() {
  // A trigger that does not repeat stops evaluating for good once it has turned on.
  if (!triggerEnabled || (_hasBeenTriggered && !repeatTrigger)) return;
  const bool met = AreSensorConditionsMet();
  if (_state == State::Trigger) {
    // A set _hasBeenTriggered implies repeatTrigger here, since the guard above has returned
    // otherwise. Turning off clears _triggered alone; _hasBeenTriggered stays set.
    if (_hasBeenTriggered && !met) {
      _triggered = false;
      TriggerOff();
      _state = State::NotTriggered;
    }
    return;
  }
  if (!met) return;
  // Set before the hook runs, so code called from TriggerOn already sees triggered() as true.
  // ForceOnAction does it the other way round.
  SetFlags(true);
  TriggerOn();
  if (_sendAnalytics) SendAnalytics();
  _state = State::Trigger;
}

bool BaseTrigger::AreSensorConditionsMet() const {
  if (sensors.empty()) return false;
  bool met = true;
  for (const Ref<Sensor>& entry : sensors) {
    Sensor* sensor = entry.get();
    // The sensor call stands left of "&& met" so that an earlier unmet sensor cannot short-circuit
    // it away.
    met = (sensor != nullptr && sensor->AreConditionsMet()) && met;
  }
  return met;
}

void BaseTrigger::ForceOnAction() {
  TriggerOn();
  SetFlags(true);
}

void BaseTrigger::ForceOffAction() {
  TriggerOff();
  SetFlags(false);
}

void BaseTrigger::ForceTriggerWithAction(TriggerAction action) {
  switch (action) {
    case TriggerAction::On:
      ForceOnAction();
      break;
    case TriggerAction::Off:
      ForceOffAction();
      break;
  }
}

// After On, a trigger that does not repeat is finished: Update returns before asking its sensors,
// and TriggerOn never ran for it.
void BaseTrigger::ForceTriggerWithoutPlayingNodes(TriggerAction action) {
  switch (action) {
    case TriggerAction::On:
      SetFlags(true);
      break;
    case TriggerAction::Off:
      SetFlags(false);
      break;
  }
}

void BaseTrigger::SendAnalytics() {
  if (_areAnalyticsSent) return;
  ChunkCompleteEvent event;
  if (GameFlowService* flow = GameFlowService::Instance()) event.levelName = flow->GetCurrentLevelName();
  event.chunkName = _analyticsEventName;
  TimeTracker* tracker = TimeTracker::Instance();
  event.rawTimeMins = tracker != nullptr ? tracker->MinsPlayingCurrentChunk() : 0.0f;
  // Under the default rounding mode halves go to the even number: 2.5 minutes gives 2, 3.5 gives
  // 4.
  event.roundedTime = static_cast<int>(std::nearbyint(event.rawTimeMins));
  if (PlayerProgressService* progress = PlayerProgressService::Instance()) {
    // The event carries the count before this completion: a stored 2 is posted as 2 and saved as
    // 3.
    event.numTimesCompletedBefore = progress->GetNumTimesChunkHasBeenFinished(event.levelName, event.chunkName);
    progress->SetNumTimesChunkHasBeenCompleted(event.levelName, event.chunkName, event.numTimesCompletedBefore + 1);
  }
  if (tracker != nullptr) tracker->OnChunkFinished(event.levelName);
  event.areHeadPhonesOn = DeviceUtils::Instance().IsHeadPhonePluggedIn();
  event.audioVolume = DeviceUtils::Instance().GetVolume();
  event.PostEvent();
  _areAnalyticsSent = true;
}

}  // namespace GameLogic

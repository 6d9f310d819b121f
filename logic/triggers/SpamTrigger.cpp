/*
 * Replays a bookmark every frame according to the sensors. Its Update replaces the base one
 * without calling it, so the flags and state do not advance here and repeatTrigger has no effect.
 */
#include "logic/triggers/SpamTrigger.h"

#include "logic/SequencerService.h"

namespace GameLogic {

void SpamTrigger::Update() {
  if (!triggerEnabled) return;
  if (AreSensorConditionsMet())
    TriggerOn();
  else
    TriggerOff();
}

void SpamTrigger::TriggerOn() {
  for (const Ref<Sensor>& sensor : sensors)
    if (sensor != nullptr) sensor->TriggerOn();
  Play(OnAction.get());
}

void SpamTrigger::TriggerOff() {
  for (const Ref<Sensor>& sensor : sensors)
    if (sensor != nullptr) sensor->TriggerOff();
  Play(OffAction.get());
}

void SpamTrigger::Play(Bookmark* bookmark) {
  if (bookmark == nullptr) return;
  if (SequencerService* service = SequencerService::Instance()) service->PlayFromBookmark(bookmark);
}

// Gives the first match in the order of the span, or null when no entry has the id.
SpamTrigger* SpamTrigger::FindTriggerById(const std::string& id, std::span<SpamTrigger* const> triggers) {
  for (SpamTrigger* trigger : triggers)
    if (trigger != nullptr && trigger->Id() == id) return trigger;
  return nullptr;
}

}  // namespace GameLogic

/*
 * Passes a trigger's on and off changes first to its sensors, then to the sequencer and the save
 * service.
 */
#include "logic/triggers/Trigger.h"

#include "core/RunFlags.h"
#include "core/save/SaveService.h"
#include "logic/SequencerService.h"

namespace GameLogic {

void Trigger::TriggerOn() {
  for (const Ref<Sensor>& sensor : sensors)
    if (sensor != nullptr) sensor->TriggerOn();
  PlayBookmark(OnAction.get(), TriggerAction::On);
}

void Trigger::TriggerOff() {
  for (const Ref<Sensor>& sensor : sensors)
    if (sensor != nullptr) sensor->TriggerOff();
  PlayBookmark(OffAction.get(), TriggerAction::Off);
}

void Trigger::PlayBookmark(Bookmark* bookmark, TriggerAction action) {
  // Without a bookmark nothing is published either, so such a change does not reach the save
  // service.
  if (bookmark == nullptr) return;
  SequencerService* service = SequencerService::Instance();
  if (service != nullptr) {
    // Stopping has to come before playing, or it would also stop the bookmark just started.
    if (stopSequencerService) service->Stop();
    service->PlayFromBookmark(bookmark);
  }
  // Published even when there is no sequencer, but not while fast-forwarding.
  if (!RunFlags::FASTFORWARD && SaveService::IsValid()) SaveService::Instance()->PublishTrigger(this, action);
}

Trigger* Trigger::FindTriggerById(const std::string& id, std::span<Trigger* const> triggers) {
  for (Trigger* trigger : triggers)
    if (trigger != nullptr && trigger->Id() == id) return trigger;
  return nullptr;
}

}  // namespace GameLogic

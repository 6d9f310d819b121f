#pragma once

#include <boost/describe.hpp>
#include <span>
#include <string>

#include "logic/nodes/Bookmark.h"
#include "logic/triggers/BaseTrigger.h"

namespace GameLogic {

// Plays OnAction on every frame its sensors are met and OffAction on every frame they are not, whatever
// the frame before: a bookmark played again restarts the branches of its script that are not running.
// Reports nothing and never stops the sequencer.
class SpamTrigger : public BaseTrigger {
 public:
  Ref<Bookmark> OnAction;
  Ref<Bookmark> OffAction;
  bool stopSequencerService = false;  // kept for the scene data; not read

  void Update() override;
  void TriggerOn() override;
  void TriggerOff() override;

  // Called by scripts.
  void DoubleDisabled() { triggerEnabled = false; }

  static SpamTrigger* FindTriggerById(const std::string& id, std::span<SpamTrigger* const> triggers);

 private:
  static void Play(Bookmark* bookmark);
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(SpamTrigger, (), (OnAction, OffAction, stopSequencerService))
}  // namespace GameLogic

#pragma once

#include <boost/describe.hpp>
#include <span>
#include <string>

#include "logic/nodes/Bookmark.h"
#include "logic/triggers/BaseTrigger.h"

namespace GameLogic {

// The ordinary trigger: tells its sensors, plays a bookmark when it turns on or off and reports the action
// to the save service, whose recorder lets a resumed level force it again.
class Trigger : public BaseTrigger {
 public:
  Ref<Bookmark> OnAction;   // played on the frame the sensors go on
  Ref<Bookmark> OffAction;  // played on the frame the sensors go off
  // Stops every running script first, so an on-script and an off-script moving the same thing do not
  // fight over it when one takes longer than the other.
  bool stopSequencerService = false;

  void TriggerOn() override;
  void TriggerOff() override;

  // The first trigger whose id is the text, or none.
  static Trigger* FindTriggerById(const std::string& id, std::span<Trigger* const> triggers);

 protected:
  // A missing bookmark plays nothing and reports nothing.
  void PlayBookmark(Bookmark* bookmark, TriggerAction action);
};

// A trigger a user-interface button turns on: each press notifies the sensors and plays OnAction, leaving
// the trigger's flags as they are.
class UIButtonTrigger : public Trigger {
 public:
  void OnButtonPressed() { Trigger::TriggerOn(); }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(Trigger, (), (OnAction, OffAction, stopSequencerService))
BOOST_DESCRIBE_STRUCT(UIButtonTrigger, (), ())
}  // namespace GameLogic

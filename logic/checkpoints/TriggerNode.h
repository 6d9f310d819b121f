#pragma once

#include <boost/describe.hpp>
#include <string>

#include "logic/nodes/TaskNode.h"
#include "logic/triggers/Trigger.h"
#include "logic/triggers/TriggerAction.h"

namespace GameLogic {

// A link of a checkpoint chain: names a trigger that must act before the checkpoint below it is reached.
// The chain is read, never played, so both execute steps do nothing.
class TriggerNode : public TaskNode {
 public:
  // Which of the trigger's bookmarks holds the critical nodes, and what the development replay forces.
  TriggerAction triggerAction = TriggerAction::On;
  Ref<Trigger> trigger;
  Ref<GameObject> targetObject;  // older scenes name the trigger's object instead; moved into `trigger`
  Color _customNodeColor;

  void Start() override { UpdateLegacyObjectReference(); }
  void OnInit() override { UpdateLegacyObjectReference(); }
  void OnExecute() override {}
  void FastForwardExecute() override {}
  // The trigger's object name, or "TriggerNode" without one.
  std::string info() const override;

  void SetTrigger(Trigger* value) { trigger = value; }
  // Takes the Trigger of `targetObject` into `trigger` and clears `targetObject`.
  void UpdateLegacyObjectReference();

 private:
  Trigger* ResolvedTrigger() const;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(TriggerNode, (), (triggerAction, trigger, targetObject, _customNodeColor))
}  // namespace GameLogic

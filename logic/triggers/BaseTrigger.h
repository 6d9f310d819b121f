#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/save/StaticIDBehaviour.h"
#include "logic/sensors/Sensor.h"
#include "logic/triggers/TriggerAction.h"

namespace GameLogic {

// Watches its sensors every frame: turns on when all of them are met and, when it repeats, off again when
// they stop being met. The first time it turns on it may close an analytics chunk of the level.
class BaseTrigger : public StaticIDBehaviour {
 public:
  enum class State { Trigger = 0, NotTriggered = 1 };
  using TriggerAction = GameLogic::TriggerAction;

  bool repeatTrigger = false;  // may turn off and on again as the sensors change
  bool triggerEnabled = true;  // a disabled trigger does not evaluate its sensors
  std::vector<Ref<Sensor>> sensors;  // all must be met; a missing entry is never met

  // Looks up whether this trigger closes an analytics chunk of the level.
  void Start() override;
  void Update() override;
  virtual void TriggerOn() {}
  virtual void TriggerOff() {}
  // On: TriggerOn and both flags set; Off: TriggerOff and both cleared. The state is left as it is.
  virtual void ForceTriggerWithAction(TriggerAction action);
  // The flags as the action would leave them, running nothing.
  virtual void ForceTriggerWithoutPlayingNodes(TriggerAction action);

  // Called by scripts.
  void ForceOnAction();
  void ForceOffAction();
  void EnableTrigger() { triggerEnabled = true; }
  void DisableTrigger() { triggerEnabled = false; }
  bool IsTriggered() const { return _triggered; }

  // Posts the chunk-complete event once for the life of the scene. Doors call it too.
  void SendAnalytics();

  bool triggered() const { return _triggered; }
  bool hasBeenTriggered() const { return _hasBeenTriggered; }
  State state() const { return _state; }
  bool sendsAnalytics() const { return _sendAnalytics; }
  bool areAnalyticsSent() const { return _areAnalyticsSent; }
  const std::string& analyticsEventName() const { return _analyticsEventName; }

 protected:
  // False for an empty list; every sensor is asked, in order, without stopping at the first unmet one.
  bool AreSensorConditionsMet() const;
  void SetFlags(bool value) {
    _triggered = value;
    _hasBeenTriggered = value;
  }
  void SetTriggered(bool value) { _triggered = value; }

 private:
  bool _sendAnalytics = false;
  std::string _analyticsEventName;
  bool _areAnalyticsSent = false;
  bool _triggered = false;
  State _state = State::NotTriggered;
  bool _hasBeenTriggered = false;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(BaseTrigger::State, Trigger, NotTriggered)
BOOST_DESCRIBE_STRUCT(BaseTrigger, (), (repeatTrigger, triggerEnabled, sensors))
}  // namespace GameLogic

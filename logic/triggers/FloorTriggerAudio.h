#pragma once

#include <boost/describe.hpp>
#include <string>

#include "logic/triggers/Trigger.h"

// The sounds of a floor plate: follows the trigger on its object after all per-frame updates, so the
// sound comes at most a frame after the trigger changes.
class FloorTriggerAudio : public Component {
 public:
  std::string onEvent;
  std::string offEvent;

  void Start() override;
  void LateUpdate() override;
  // In line with the trigger at once, without a sound (after a resume forced the triggers).
  void ForceSyncWithTrigger();

 private:
  Ref<GameLogic::Trigger> _trigger;
  bool _triggerActive = false;
};

BOOST_DESCRIBE_STRUCT(FloorTriggerAudio, (), (onEvent, offEvent))

#pragma once

#include <boost/describe.hpp>
#include <string>

#include "logic/triggers/TriggerAction.h"

namespace GameLogic {

// One recorded trigger action: the trigger's static id and what it did.
struct TriggerRecording {
  std::string id;
  TriggerAction action = TriggerAction::On;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(TriggerRecording, (), (id, action))
}  // namespace GameLogic

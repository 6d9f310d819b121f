/*
 * Turns a tap into a forced switch-on when the trigger's flags allow it.
 */
#include "logic/triggers/WorldTapObject.h"

namespace GameLogic {

bool WorldTapObject::OnTapAction() {
  if (!triggerEnabled || (!repeatTrigger && triggered())) return false;
  ForceOnAction();
  return true;
}

}  // namespace GameLogic

/*
 * Logs the text for the Error kind only, and finishes normally whichever kind is set.
 */
#include "logic/nodes/general/DebugLog.h"

#include "core/logging/D.h"

namespace GameLogic {

void DebugLog::OnExecute() {
  if (logType == LogType::Error) D::Error("DebugLog: " + log, gameObject());
  Finish();
}

}  // namespace GameLogic

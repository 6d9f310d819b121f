/*
 * Runs the tween service's camera blend as this node's work and turns the way it started into the
 * node's status.
 */
#include "logic/tweens/CameraTween.h"

#include "logic/calls/NodeRoutine.h"
#include "logic/tweens/TweenService.h"

namespace GameLogic {

void CameraTween::OnExecute() {
  TweenService* service = TweenService::Instance();
  if (service == nullptr) {
    status = Status::Error;
    Finish();
    return;
  }
  switch (StartNodeRoutine(*this, *this, service, service->TweenCamera(target.get(), duration))) {
    case NodeRoutineStart::Finished:
    case NodeRoutineStart::Running: break;
    // The blend goes on without the node here, so the node finishes itself.
    case NodeRoutineStart::LeftRunning: Finish(); break;
    case NodeRoutineStart::NotStarted:
      status = Status::Error;
      Finish();
      break;
  }
}

}  // namespace GameLogic

/*
 * Turns the settings of the move, rotate and scale nodes into one tween service routine and runs
 * it as the node's work. BaseMoverTween::OnExecute holds the shared sequence: check the service
 * and target, ask ChooseRoutine for a routine, start it and map the result to the node's status.
 * The derived classes pick the service method and pass it their own fields.
 */
#include "logic/tweens/MoverTweens.h"

#include "logic/calls/NodeRoutine.h"
#include "logic/tweens/TweenService.h"

namespace GameLogic {

void BaseMoverTween::OnExecute() {
  TweenService* service = TweenService::Instance();
  // A missing target is an authored reference left empty: Error, and the script goes on.
  std::optional<Routine> routine =
      service != nullptr && tweenParameters.target.get() != nullptr ? ChooseRoutine(*service) : std::nullopt;
  // A missing service, a missing target and a ChooseRoutine that returns none all arrive here.
  if (!routine) {
    status = Status::Error;
    Finish();
    return;
  }
  switch (StartNodeRoutine(*this, *this, service, std::move(*routine))) {
    case NodeRoutineStart::Finished:
    case NodeRoutineStart::Running: break;
    // The routine continues apart from the node, so nothing but this call finishes the node.
    case NodeRoutineStart::LeftRunning: Finish(); break;
    case NodeRoutineStart::NotStarted:
      status = Status::Error;
      Finish();
      break;
  }
}

// A kind of "MoveTween" and a target named "Door" give two lines, the kind above the name.
std::string BaseMoverTween::LabelWithTarget(const char* kind) const {
  const Transform* target = tweenParameters.target.get();
  return target != nullptr ? std::string(kind) + "\n" + target->gameObject()->name : std::string(kind);
}

std::optional<Routine> MoveTween::ChooseRoutine(TweenService& service) {
  switch (moveType) {
    case MoveType::MoveToPosition: return service.MoveTo(tweenParameters, toPosition, localSpace);
    case MoveType::MoveFromToPosition: return service.MoveFromTo(tweenParameters, fromPosition, toPosition, localSpace);
    case MoveType::MoveToTransform:
      // Checking before a routine is made lets the node report Error.
      if (toTransform.get() == nullptr) return std::nullopt;
      return service.MoveToTransform(tweenParameters, toTransform.get());
    case MoveType::MoveInDirection: return service.MoveInDirection(tweenParameters, direction, distance);
  }
  // Each case returns, so only a stored number that matches no enumerator gets here.
  return std::nullopt;
}

std::optional<Routine> RotateTween::ChooseRoutine(TweenService& service) {
  switch (rotateType) {
    case RotateType::RotateTo: return service.RotateTo(tweenParameters, to);
    case RotateType::RotateFromTo: return service.RotateFromTo(tweenParameters, from, to);
    case RotateType::RotateAngleAxis: return service.RotateAngleAxis(tweenParameters, angle, to);
  }
  return std::nullopt;
}

std::optional<Routine> ScaleTween::ChooseRoutine(TweenService& service) {
  switch (scaleType) {
    case ScaleType::ScaleTo: return service.ScaleTo(tweenParameters, to);
    case ScaleType::ScaleFromTo: return service.ScaleFromTo(tweenParameters, from, to);
  }
  return std::nullopt;
}

}  // namespace GameLogic

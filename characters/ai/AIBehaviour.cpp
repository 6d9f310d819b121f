/*
 * Supplies the default pause and resume of a behaviour, and the selector that decides which
 * registered behaviour gets the frame. A selector step chooses a candidate, pauses the one it
 * replaces, resumes the new one and then steps it. The list can hold duplicates, but null is
 * refused on entry.
 */
#include "characters/ai/AIBehaviour.h"

#include <algorithm>

void AIBehaviour::OnPauseBehaviour() {
  if (_status != Status::Finished) _status = Status::Paused;
}

void AIBehaviour::OnResumeBehaviour() {
  if (_status != Status::Finished) _status = Status::Running;
}

void AIBehaviourSelector::AddBehaviour(AIBehaviour* behaviour) {
  if (behaviour != nullptr) _behaviours.push_back(behaviour);
}

void AIBehaviourSelector::RemoveBehaviour(AIBehaviour* behaviour) {
  auto found = std::find(_behaviours.begin(), _behaviours.end(), behaviour);
  if (found == _behaviours.end()) return;
  // Takes out one registration only, so a behaviour added twice stays listed and may remain
  // current.
  _behaviours.erase(found);
  // The selector must not step a behaviour it no longer holds.
  if (_currentBehaviour == behaviour &&
      std::find(_behaviours.begin(), _behaviours.end(), behaviour) == _behaviours.end())
    _currentBehaviour = nullptr;
}

void AIBehaviourSelector::StepFrame() {
  // Only a Running current behaviour starts as the candidate; the strict comparison below then
  // lets nothing of equal priority displace it.
  AIBehaviour* candidate =
      _currentBehaviour != nullptr && _currentBehaviour->status() == Status::Running ? _currentBehaviour : nullptr;
  for (AIBehaviour* behaviour : _behaviours) {
    if (behaviour->status() == Status::Finished) continue;
    if (candidate == nullptr || behaviour->priority > candidate->priority) candidate = behaviour;
  }
  if (candidate != _currentBehaviour) {
    // A behaviour in Error is not told to pause, so its Error status survives the switch.
    if (_currentBehaviour != nullptr && _currentBehaviour->status() == Status::Running)
      _currentBehaviour->OnPauseBehaviour();
    _currentBehaviour = candidate;
    if (candidate == nullptr) return;
    candidate->OnResumeBehaviour();
  }
  if (_currentBehaviour != nullptr) _currentBehaviour->StepFrame();
}

void AIBehaviourSelector::OnTeleported() {
  for (AIBehaviour* behaviour : _behaviours) behaviour->OnTeleported();
}

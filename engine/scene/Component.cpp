/*
 * Forwards a component's state changes and routines to the current Runtime, which delivers the
 * callbacks, and answers name and transform queries through the owning object.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

std::string Component::GetName() const { return _gameObject ? _gameObject->name : std::string(); }

bool Component::isActiveAndEnabled() const {
  return _enabled && !_dead && _gameObject != nullptr && _gameObject->activeInHierarchy();
}

// Enabling under an inactive object just stores the flag; OnEnable follows when the hierarchy is
// activated. Disabling does not stop the component's routines.
void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled || _dead) return;
  _enabled = enabled;
  Runtime& runtime = Runtime::Current();
  if (enabled) {
    if (_gameObject->activeInHierarchy() && _awoken) runtime.Enable(this);
  } else {
    runtime.Disable(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { Runtime::Current().StopRoutine(handle); }

void Component::StopAllRoutines() { Runtime::Current().StopRoutinesOf(this); }

}  // namespace engine

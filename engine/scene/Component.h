#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Names one running routine so it can be stopped; empty when the routine ended inside its start call.
struct RoutineHandle {
  std::uint64_t id = 0;
  bool IsValid() const { return id != 0; }
};

// Base of everything attached to a scene object. The runtime calls the entry points below; a component
// overrides the ones it needs.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  std::string GetName() const override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Runs the routine's first step inside this call; it then resumes from the frame loop until it ends, is
  // stopped, or this component's object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Entry points, in the order the runtime first calls them.
  virtual void OnAfterDeserialize() {}  // scene data applied, before Awake
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool hasAwoken() const { return _awoken; }
  bool hasStarted() const { return _started; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableDelivered = false;  // OnEnable ran and OnDisable has not yet
  bool _dead = false;
  bool _wakePending = false;  // listed in the runtime's wake batch
  int _executionOrder = 0;
  std::uint64_t _sequence = 0;
};

}  // namespace engine

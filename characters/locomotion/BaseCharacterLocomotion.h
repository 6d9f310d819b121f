#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "characters/loco/LocoStep.h"
#include "characters/locomotion/CharacterSaveData.h"
#include "core/save/Save.h"
#include "world/nav/NavFace.h"
#include "world/path/AStarPathfinder.h"

// Base of everything that stands on walkable faces: its current step, whether it moves, the links it may
// use, its save record, and the path and teleport operations the AI, doors, checkpoints and tap input call.
class BaseCharacterLocomotion : public Save {
 public:
  using PathStep = AStarPathfinder::PathStep;

  // NavEdgeLink::NavLinkType bits of the links this character may use.
  int navPermissions = 15;
  NavFace::NavFaceType currentNavFaceType = NavFace::NavFaceType::Flat;  // not used by the locomotions

  const LocoStep& currentStep() const { return _currentStep; }
  LocoStep& currentStep() { return _currentStep; }
  NavFace* currentFace() const { return _currentStep.currentFace(); }
  bool isMoving() const { return _moving; }
  // Seconds spent standing since the last walk ended.
  float timeInIdleState() const { return _timeInIdleState; }
  const CharacterSaveData& saveData() const { return _saveData; }

  // Whether a mover under this character should retract its handles.
  virtual bool shouldRetractHandles() const { return _shouldRetractHandles; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual NavFace* GetDestination() const { return nullptr; }
  virtual void Teleport(NavFace* destination, const Quaternion& orientation) { (void)destination, (void)orientation; }
  virtual void Teleport(NavFace* destination, Transform* facingDir) { (void)destination, (void)facingDir; }
  virtual void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge, Transform* facingDir) {
    (void)destination, (void)destinationEdge, (void)facingDir;
  }
  // Copies the steps; the first starts at the end face of the current step.
  virtual void QueuePath(const std::vector<PathStep>& newPath) { (void)newPath; }
  virtual void ClearPath() {}
  virtual void RemovePathStepsNotInProgress() {}
  virtual void RemoveLastPathStep() {}
  virtual void ProgressPath() {}
  virtual bool FutureStepDestinationIsDoor() const { return false; }

  // Save: the centre of the face stood on (of the step's start face while moving) and the rotation.
  void UpdateSaveData() override;
  void OnSave() override {}
  void OnLoad() override {}
  std::string SaveToJson() const override;
  // Teleports onto the registered face nearest the stored position.
  bool LoadFromJson(const std::string& json) override;

 protected:
  // Runs while enabled, after all per-frame updates, once movers and navigation have moved the faces: where a
  // locomotion faces and places its character.
  virtual void AfterUpdates() {}
  // A trace hook for the locomotions; it writes nothing in this build.
  void Log(const std::string& message, const Object* context) const { (void)message, (void)context; }
  // Every state change of a locomotion goes through here; `State::Idle` is its standing state. A change made
  // while moving restarts the idle timer, so that it counts from the end of the walk.
  template <class State>
  void SetState(State& state, State newState) {
    if (_moving) _timeInIdleState = 0.0f;
    state = newState;
    _moving = newState != State::Idle;
  }

  LocoStep _currentStep;
  CharacterSaveData _saveData;
  bool _moving = false;
  float _timeInIdleState = 0.0f;

 private:
  bool _shouldRetractHandles = true;
  int _afterUpdatesPass = 0;
};

BOOST_DESCRIBE_STRUCT(BaseCharacterLocomotion, (Save), (navPermissions, currentNavFaceType))

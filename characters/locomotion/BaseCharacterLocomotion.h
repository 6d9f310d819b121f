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
  const CharacterSaveData& saveData() const { return _saveData; }

  // Whether a mover under this character should retract its handles.
  virtual bool shouldRetractHandles() const { return _shouldRetractHandles; }
  void Awake() override;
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
  // A trace hook for the locomotions; it writes nothing in this build.
  void Log(const std::string& message, const Object* context) const { (void)message, (void)context; }

  LocoStep _currentStep;
  CharacterSaveData _saveData;
  bool _moving = false;

 private:
  bool _shouldRetractHandles = true;
};

BOOST_DESCRIBE_STRUCT(BaseCharacterLocomotion, (), (navPermissions, currentNavFaceType))

#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/physics/Physics.h"

namespace engine {
class Animator;
}
namespace GameLogic {
class AIWalkerCharacterInVolume;
}
class BaseCharacterLocomotion;
class DoortemDoor;
class NavBlocker;
class NavFaceHolder;
class NavTouchProxyDriver;
class TotemCharacter;
class TotemNavUpdater;

// Turns the totem block into a door while it rests and back into a draggable block while it is dragged;
// plays its idle animations, and locks its touch collider while a character is inside or leaving through
// the paired door.
class Doortem : public Component {
 public:
  struct WeightedTrigger {
    std::string triggerName;
    float weighting = 1.0f;
  };
  enum class LockState { Locked = 0, Unlocked = 1 };

  Ref<BoxCollider> touchCollider;
  Ref<DoortemDoor> door;
  Ref<TotemCharacter> totemCharacter;
  Ref<engine::Animator> doortemAnimator;
  Ref<TotemNavUpdater> totemNavUpdater;
  Ref<NavFaceHolder> totemFrontNavFaceHolder;
  Ref<NavTouchProxyDriver> doorNavTouchProxyDriver;
  Ref<NavBlocker> navBlocker;
  Ref<GameLogic::AIWalkerCharacterInVolume> volumeSensor;
  std::vector<WeightedTrigger> allIdleAnimTriggers;
  std::vector<WeightedTrigger> noJumpIdleAnimTriggers;
  std::vector<WeightedTrigger> charOnTotemIdleAnimTriggers;
  float minIdleTime = 2.0f;
  float maxIdleTime = 4.0f;
  bool forceNoDoor = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool inDoorMode() const { return _inDoorMode; }
  LockState lockState() const { return _lockState; }
  // The totem on this object.
  TotemCharacter* totem() const;
  bool IsOwnTotem(const BaseCharacterLocomotion* character) const;
  // In door mode the door and the tap proxy take the face the totem stands on; otherwise the door has none.
  void UpdateDoorFace();
  void DisableJumpIdles();
  void EnableJumpIdles();
  // The trigger name of the weighted draw: the first entry whose weight takes the value to 0 or below; none
  // for an empty set.
  const WeightedTrigger* ChooseWeighted(const std::vector<WeightedTrigger>& set, float value) const;
  const std::vector<WeightedTrigger>& currentIdleSet() const;
  float idleTimer() const { return _idleTimer; }
  float timeToNextIdle() const { return _timeToNextIdle; }
  // The end of any idle animation: the next one comes after a random wait.
  void OnIdleAnimationEnded();

  // After all per-frame updates.
  void AfterUpdates();

 private:
  void StepIdles();
  void StepModes();
  void StepFaceFacing();
  void StepLock();
  void SetLock(LockState state);

  bool _inDoorMode = false;
  Ref<TotemCharacter> _totem;
  LockState _lockState = LockState::Unlocked;
  float _timeToNextIdle = 0.0f;
  float _idleTimer = 0.0f;
  const std::vector<WeightedTrigger>* _currentIdleSet = nullptr;
  bool totemBetweenGeo = false;
  int _passId = 0;
};

BOOST_DESCRIBE_STRUCT(Doortem::WeightedTrigger, (), (triggerName, weighting))
BOOST_DESCRIBE_ENUM(Doortem::LockState, Locked, Unlocked)
BOOST_DESCRIBE_STRUCT(Doortem, (),
                      (touchCollider, door, totemCharacter, doortemAnimator, totemNavUpdater, totemFrontNavFaceHolder,
                       doorNavTouchProxyDriver, navBlocker, volumeSensor, allIdleAnimTriggers, noJumpIdleAnimTriggers,
                       charOnTotemIdleAnimTriggers, minIdleTime, maxIdleTime, forceNoDoor))

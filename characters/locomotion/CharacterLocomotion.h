#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "characters/animation/RootMotionNotifier.h"
#include "characters/loco/LocoStepAnimParams.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/StepPathFollower.h"
#include "engine/animation/Animator.h"

// The older path-walking locomotion, of the wolf and the creatures it hunts. It walks the same steps as the
// step-path locomotion but times them differently: a flat-to-flat step (every step of the wolf) is moved by
// code at LinearMoveSpeed, while a step onto or off stairs or a ladder is driven by the animation, whose
// normalised time is the step's progress and whose end ends the step.
class CharacterLocomotion : public BaseCharacterLocomotion, public IRootMotionStateProgress {
 public:
  enum class State { Idle = 0, AnimatorMovement = 1, ProceduralMovement = 2 };

  Ref<Animator> characterAnimator;
  float LinearMoveSpeed = 0.3f;     // step progress per second of the steps moved by code
  float faceRotateSpeed = 6.0f;     // radians per second
  bool disableDepthOffset = false;  // no camera-depth offset while standing
  std::string watchAnimationFlag;   // developer aid: publish this parameter's id for watching

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  NavFace* GetDestination() const override;
  void Teleport(NavFace* destination, Transform* facingDir) override;
  void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge, Transform* facingDir) override;
  void QueuePath(const std::vector<PathStep>& newPath) override;
  void ClearPath() override;
  void ProgressPath() override;
  using BaseCharacterLocomotion::Teleport;

  // Ignored while moving; while standing the character turns toward it, and keeps it until it moves again.
  void SetFaceDirection(const Vector3& worldDirection);
  // The normalised time of the step state being played; drives animation-driven steps only.
  void SetRootMotionStateProgress(float normalizedTime) override;
  // The step's end: the animator left a step state, or a step moved by code reached its end.
  void OnExitCurrentPathStepLocomotion();
  // This locomotion does not take its speed from the animation.
  void OnStartCurrentPathStepLocomotion(float time) { (void)time; }

  const LocoStep& nextStep() const { return _follower.nextStep(); }
  const LocoStepAnimParams& stepParams() const { return _follower.stepParams(); }
  int pathStepsRemaining() const { return _follower.stepsRemaining(); }
  State state() const { return _state; }
  const std::vector<PathStep>& currentPath() const { return _follower.path(); }
  Quaternion GetCharacterRotationForStep(const LocoStep& step) const;

 private:
  void BreakPath();
  // Keeps the root at the step's start point while the animation carries the body.
  Vector3 RootOffset() const;
  Vector3 StandingDepthOffset() const;
  void PlaceForAnimation();
  // After all per-frame updates.
  void AfterUpdates() override;
  Vector3 GetStepDirection(const LocoStep& step) const;
  NavEdge* EdgeFacing(const NavFace& face, const Transform* facingDir) const;

  StepPathFollower _follower{_currentStep, characterAnimator, StepPathFollower::SIMPLE_RULES};
  State _state = State::Idle;
  bool _useFaceDirection = true;
  Vector3 _targetFaceDirection = Vector3::forward;
  Vector3 _faceDirection = Vector3::forward;
};

BOOST_DESCRIBE_STRUCT(CharacterLocomotion, (BaseCharacterLocomotion),
                      (characterAnimator, LinearMoveSpeed, faceRotateSpeed, disableDepthOffset, watchAnimationFlag))

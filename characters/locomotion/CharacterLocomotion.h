#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "characters/animation/RootMotionNotifier.h"
#include "characters/loco/LocoStepAnimParams.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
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

  CharacterLocomotion();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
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

  const LocoStep& nextStep() const { return _nextStep; }
  const LocoStepAnimParams& stepParams() const { return _stepParams; }
  int pathStepsRemaining() const { return static_cast<int>(_currentPath.size()) - _pathIndex; }
  float timeInIdleState() const { return _timeInIdleState; }
  State state() const { return _state; }
  const std::vector<PathStep>& currentPath() const { return _currentPath; }
  Quaternion GetCharacterRotationForStep(const LocoStep& step) const;

 private:
  void SetState(State newState);
  void BreakPath();
  void TestLink();
  void PrepareNextStep();
  void WriteStepParams(const LocoStep& step);
  void WriteStoppedParams(const LocoStep& step);
  void WriteWalk(bool walk);
  // In the animator's frame, the destination face's centre is not lower than the origin face's.
  bool GoingUp(const NavFace* originFace, const NavFace* destFace) const;
  // Keeps the root at the step's start point while the animation carries the body.
  Vector3 RootOffset() const;
  Vector3 StandingDepthOffset() const;
  void PlaceForAnimation();
  // After all per-frame updates.
  void FaceAfterUpdates();
  Vector3 GetStepDirection(const LocoStep& step) const;
  NavEdge* EdgeFacing(const NavFace& face, const Transform* facingDir) const;

  LocoStep _nextStep;
  LocoWalkAnimParams _walkParams;
  LocoStepAnimParams _stepParams;
  State _state = State::Idle;
  std::vector<PathStep> _currentPath;
  int _pathIndex = 0;
  bool _useFaceDirection = true;
  Vector3 _targetFaceDirection = Vector3::forward;
  Vector3 _faceDirection = Vector3::forward;
  float _timeInIdleState = 0.0f;
  int _facingPass = 0;
  bool _registeredWithAnimator = false;
};

BOOST_DESCRIBE_STRUCT(CharacterLocomotion, (BaseCharacterLocomotion),
                      (characterAnimator, LinearMoveSpeed, faceRotateSpeed, disableDepthOffset, watchAnimationFlag))

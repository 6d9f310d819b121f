#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "characters/loco/LocoStepAnimParams.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/StepPathFollower.h"
#include "engine/animation/Animator.h"

// The locomotion of the tap-driven walkers. It walks a queued path one step per path step, moving the
// character itself while the animation plays in place; a step lasts one play of the animator state that
// plays it. It sets the animator's step parameters ahead of each step, turns the character toward the
// step's direction, pulls it toward the camera so that it is drawn in front of the geometry it visually
// stands on, and breaks the walk off when the link under the step goes or another character blocks it.
class SubtractedCharacterLocomotion : public BaseCharacterLocomotion {
 public:
  enum class State { Idle = 0, ProceduralMovement = 1 };

  Ref<Animator> characterAnimator;
  float faceRotateSpeed = 6.0f;     // radians per second
  bool disableDepthOffset = false;  // no camera-depth offset while standing
  std::string watchAnimationFlag;   // developer aid: publish this parameter's id for watching
  float moveSpeed = 0.0f;           // step progress per second; set from each step state's length
  Vector3 debugStartPoint;          // where the current step started; editor drawing only

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  NavFace* GetDestination() const override;
  void Teleport(NavFace* destination, const Quaternion& orientation) override;
  void Teleport(NavFace* destination, Transform* facingDir) override;
  void TeleportToEdge(NavFace* destination, NavEdge* destinationEdge, Transform* facingDir) override;
  void QueuePath(const std::vector<PathStep>& newPath) override;
  void ClearPath() override;
  void RemovePathStepsNotInProgress() override;
  void RemoveLastPathStep() override;
  void ProgressPath() override;
  bool FutureStepDestinationIsDoor() const override;

  // Places the character on its step with its depth offset; also after the chunks of a zoom move.
  void UpdateCharacterPosition();
  // Ignored while moving; while standing the character turns toward it and keeps it relative to its face.
  void SetFaceDirection(const Vector3& worldDirection);
  // Script action: play this override controller from now on.
  void SetAnimationSet(AnimatorOverrideController* animationSet);
  bool CurrentStepDestIsFace(const NavFace* face) const;
  bool FutureStepOriginIsFace(const NavFace* face) const;
  // Called by the step states as they start, with their length in seconds.
  void OnStartCurrentPathStepLocomotion(float runTime);
  // Whether a step between the edges climbs, in the animator's frame; the jump between linked edges is left
  // out. False without an animator.
  bool GoingUp(const NavEdge* originEdge, const NavEdge* destEdge) const;

  const LocoStep& nextStep() const { return _follower.nextStep(); }
  const LocoStepAnimParams& stepParams() const { return _follower.stepParams(); }
  int pathStepsRemaining() const { return _follower.stepsRemaining(); }
  State state() const { return _state; }
  const std::vector<PathStep>& currentPath() const { return _follower.path(); }
  Vector3 faceDirection() const { return _faceDirection; }

 private:
  // The step's link has gone or its destination is blocked: back to the centre of the start face, idle.
  void BreakPath();
  // After all per-frame updates: facing, then placement.
  void AfterUpdates() override;
  // The direction the step asks to face; sets faceAtOnce on steps onto or off a ladder going down.
  Vector3 GetStepDirection(const LocoStep& step, bool& faceAtOnce) const;
  Quaternion GetCharacterRotationForStep(const LocoStep& step) const;
  Vector3 DepthOffsetForStep() const;
  void TeleportFromEdge(NavFace* destination, NavEdge* startEdge);
  void PlayIdleStateFor(const NavFace& face);

  StepPathFollower _follower{_currentStep, characterAnimator, StepPathFollower::STEP_PATH_RULES};
  State _state = State::Idle;
  bool _usingExternalFacingDirection = false;
  Vector3 _targetFaceDirection = Vector3::forward;
  Vector3 _faceDirection = Vector3::forward;
  bool _needFaceTargetDirectionInstantlyNextFrame = false;
  Quaternion _faceRotationForFaceDirection = Quaternion::identity;
};

BOOST_DESCRIBE_STRUCT(SubtractedCharacterLocomotion, (BaseCharacterLocomotion),
                      (characterAnimator, faceRotateSpeed, disableDepthOffset, watchAnimationFlag, moveSpeed))

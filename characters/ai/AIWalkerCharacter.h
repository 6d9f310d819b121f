/*
 * Declares a walker whose calls for walking, facing, kneeling and animation are each handled by a
 * behaviour of its own under a common root. Start must run before those calls take effect, since
 * it creates the behaviours. Derived characters extend Start to add behaviours or to swap one of
 * these.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "characters/ai/AIAnimationBehaviours.h"
#include "characters/ai/AICharacter.h"
#include "characters/ai/AIFaceDirectionBehaviour.h"
#include "characters/ai/AIWalkToDestinationBehaviour.h"

// The tap-driven walker, and the base of the other level characters: registers with tap-to-walk and
// runs five behaviours: walk-to (100), face-direction (199), play-animation (200), scrub (201), kneel (202).
class AIWalkerCharacter : public AICharacter {
 public:
  // The mother gives her replacement walk-to this same number, so it takes the old one's place in
  // the order. The extra behaviours of derived walkers use lower numbers, such as 25 for facing.
  static constexpr int WALK_TO_PRIORITY = 100;
  static constexpr int FACE_DIRECTION_PRIORITY = 199;
  static constexpr int PLAY_ANIMATION_PRIORITY = 200;
  static constexpr int SCRUB_ANIMATION_PRIORITY = 201;
  static constexpr int PLINTH_PRIORITY = 202;

  // Read once, in Start; later changes go through StartReceivingInput and StopReceivingInput.
  bool useNavInput = true;                   // register with tap-to-walk when starting
  CharacterClip defaultCustomAnimationClip;  // the clip the custom and scrub states play unless swapped
  // The walker itself does not read this; the storyteller's Start passes it to its facing
  // behaviour.
  Ref<Transform> characterLookTarget;        // optional character to face when not moving
  // May be empty, in which case EnableHat does nothing.
  Ref<Transform> hatTransform;
  bool playingWave = false;  // while StopInputAndPlayAnimation runs

  void Start() override;

  void NavigateTo(NavFace* face) override;
  void NavigateToPreviousDestination() override;
  void TeleportToNav(NavFace* face, Transform* facing) override;
  void TeleportToNavEdge(NavFace* face, NavEdge* edge, Transform* facing) override;
  void Stop() override;
  void StartScrubAnimation(const CharacterClip& clip) override;
  void EndScrubAnimation() override;
  // Unlike starting and ending a scrub, this is passed on in fast-forward as well.
  void SwitchScrubAnim(const CharacterClip& clip);
  Routine PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion) override;
  Routine PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo, bool moveToIdleOnCompletion) override;
  Routine StopInputAndPlayAnimation(CharacterClip clip);
  void EnableHat(bool enable) override;

  void EnableFaceDirection(bool enable);
  void SetFaceDirection(Vector3 direction);
  void SetFaceTransform(Transform* target);
  void Kneel();
  void StartPlaySequencerOnSetDestination(GameLogic::Bookmark* bookmark);
  void EndPlaySequencerOnSetDestination();
  void StartReceivingInput();
  void StopReceivingInput();

  AIWalkToDestinationBehaviour* walkToBehaviour() const { return _walkToBehaviour.get(); }
  AIFaceDirectionBehaviour* faceDirectionBehaviour() const { return _faceDirectionBehaviour.get(); }
  AIPlayAnimationBehaviour* playAnimBehaviour() const { return _playAnimBehaviour.get(); }
  AIScrubAnimationBehaviour* scrubAnimBehaviour() const { return _scrubAnimBehaviour.get(); }
  AIPlinthBehaviour* plinthBehaviour() const { return _plinthBehaviour.get(); }
  // For comparison only: the face may have gone since.
  const NavFace* previousDestination() const { return _previousDestination; }

 protected:
  // These members own the behaviours while the root behaviour holds plain pointers to them. Take a
  // behaviour out of the root before resetting or replacing its member, or the root is left with a
  // dangling pointer.
  std::unique_ptr<AIWalkToDestinationBehaviour> _walkToBehaviour;
  std::unique_ptr<AIFaceDirectionBehaviour> _faceDirectionBehaviour;
  std::unique_ptr<AIPlayAnimationBehaviour> _playAnimBehaviour;
  std::unique_ptr<AIScrubAnimationBehaviour> _scrubAnimBehaviour;
  std::unique_ptr<AIPlinthBehaviour> _plinthBehaviour;
  // Not owned and not cleared when the face goes away, so it must pass NavInput::IsLiveFace before
  // it is used as a destination.
  NavFace* _previousDestination = nullptr;

 private:
  Animator* CharacterAnimator() const;
};

BOOST_DESCRIBE_STRUCT(AIWalkerCharacter, (AICharacter),
                      (useNavInput, defaultCustomAnimationClip, characterLookTarget, hatTransform, playingWave))

#pragma once

#include "characters/ai/AIBehaviour.h"
#include "characters/ai/CharacterClip.h"
#include "core/Prelude.h"
#include "engine/animation/Animator.h"

class SubtractedCharacterLocomotion;

// True, logging once per flag, when the character walks on a locomotion these behaviours cannot drive.
bool OnOtherLocomotionKind(const AICharacter* character, const void* stepPath, bool& reported, const char* what);

// Plays one custom clip in the animator's custom state, optionally teleporting when it ends. A character
// without the step-path locomotion has no animator to play on: the behaviour finishes at once (logged once
// when the character walks on the other kind of locomotion), since the walker waits for it.
class AIPlayAnimationBehaviour : public AIBehaviour {
 public:
  Ref<Transform> endTeleportTo;

  AIPlayAnimationBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion,
                           const CharacterClip& defaultClip);
  ~AIPlayAnimationBehaviour() override;

  void StepFrame() override;
  void PlayAnimation(const CharacterClip& clip, Transform* teleportTransform);
  void OnAnimationFinished();
  const CharacterClip& currentClip() const { return _currentClip; }

  // Swaps the clip of the animator's override controller, keeping its parameters.
  static void ReplaceAnimationClip(const CharacterClip& from, const CharacterClip& to, Animator* animator);

 private:
  Animator* CharacterAnimator() const;
  void UnregisterEnd();

  Ref<SubtractedCharacterLocomotion> _charLoco;
  CharacterClip _defaultAnimClip;
  CharacterClip _currentClip;
  Ref<Animator> _endRegisteredOn;
  bool _reportedKind = false;
};

// A clip whose time is driven from outside (a mover coupled to the animator) while the scrub state plays. On
// the other kind of locomotion it logs once and finishes.
class AIScrubAnimationBehaviour : public AIBehaviour {
 public:
  AIScrubAnimationBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion,
                            const CharacterClip& defaultClip);

  void StartScrubAnimation(const CharacterClip& clip, Transform* transform = nullptr);
  void EndScrubAnimation();
  void SwitchScrubAnimationClip(const CharacterClip& clip);
  const CharacterClip& currentClip() const { return _currentClip; }

 private:
  Animator* CharacterAnimator() const;

  Ref<SubtractedCharacterLocomotion> _charLoco;
  CharacterClip _defaultAnimClip;
  CharacterClip _currentClip;
  bool _reportedKind = false;
};

// Kneels at a plinth; nothing finishes it, so it keeps the selection for the rest of the scene. On the other
// kind of locomotion there is nothing to kneel: logged once, and it finishes.
class AIPlinthBehaviour : public AIBehaviour {
 public:
  AIPlinthBehaviour(AICharacter* character, SubtractedCharacterLocomotion* locomotion);

  void Kneel();

 private:
  Ref<SubtractedCharacterLocomotion> _charLoco;
  bool _reportedKind = false;
};

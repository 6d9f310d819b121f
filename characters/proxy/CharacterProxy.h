#pragma once

#include <boost/describe/class.hpp>

#include "characters/ai/AICharacter.h"

// Stands in for another character: every character operation goes to the target, so scripts bound to the
// proxy reach whichever character it names. It adopts the target's locomotion when it starts, so queries of
// its locomotion answer for the target. It has no behaviours and does nothing per frame.
class CharacterProxy : public AICharacter {
 public:
  Ref<AICharacter> targetCharacter;  // read afresh at every call

  // No behaviour selector: the target runs its own.
  void Start() override;
  void Update() override {}

  bool CanUseDoors() override;
  void NavigateTo(NavFace* face) override;
  void NavigateToPreviousDestination() override;
  void TeleportToTransform(Transform* destination) override;
  void TeleportToNav(NavFace* face, Transform* facing) override;
  void TeleportToNavEdge(NavFace* face, NavEdge* edge, Transform* facing) override;
  void StartScrubAnimation(const CharacterClip& clip) override;
  void EndScrubAnimation() override;
  // End when the target's own routine ends; at once without a target.
  Routine PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion) override;
  Routine PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo, bool moveToIdleOnCompletion) override;
  void Stop() override;
  void EnableRenderer() override;
  void DisableRenderer() override;
  void EnableHat(bool enable) override;
};

BOOST_DESCRIBE_STRUCT(CharacterProxy, (AICharacter), (targetCharacter))

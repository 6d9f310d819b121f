/*
 * Checks the character and the clip, then runs the clip in a routine on the node. The wait flag
 * decides whether Finish comes after that routine or right after starting it.
 */
#include "logic/nodes/characters/PlayCharacterAnimation.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"

namespace GameLogic {

std::string PlayCharacterAnimation::info() const {
  return "Character Animation\n" + (clip.empty() ? std::string("NULL") : clip.name);
}

void PlayCharacterAnimation::OnExecute() {
  if (targetCharacter.get() == nullptr || clip.empty()) {
    D::Error("Sequencer", "Play Character Animation needs a character and a clip", gameObject());
    status = Status::Error;
    return;
  }
  // Fast-forward overrides the flag, so a replay is not held up for the length of the clip.
  if (waitForComplete && !RunFlags::FASTFORWARD) {
    StartRoutine(WaitForAnimToComplete());
    return;
  }
  // The clip plays on in its routine on this node after the node has finished.
  StartRoutine(PlayAnimation());
  Finish();
}

Routine PlayCharacterAnimation::WaitForAnimToComplete() {
  co_await PlayAnimation();
  Finish();
}

Routine PlayCharacterAnimation::PlayAnimation() {
  AICharacter* character = targetCharacter.get();
  // The character is fetched again here, apart from the check in OnExecute. If it is gone the
  // routine just ends, and WaitForAnimToComplete still finishes the node.
  if (character == nullptr) co_return;
  if (teleportAfterAnimation)
    co_await character->PlayAnimationAndTeleport(clip, teleportLocation.get(), moveToIdleOnCompletion);
  else
    co_await character->PlayAnimation(clip, moveToIdleOnCompletion);
}

}  // namespace GameLogic

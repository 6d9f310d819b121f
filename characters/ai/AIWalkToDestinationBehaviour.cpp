/*
 * Takes a destination face, has the pathfinder find a route and queues it on the locomotion;
 * StepFrame then watches for the arrival and finishes the behaviour. In bookmark mode an accepted
 * destination starts the bookmark instead, and the behaviour stays running until that has finished
 * playing. A request that is turned down leaves the status as it was.
 */
#include "characters/ai/AIWalkToDestinationBehaviour.h"

#include "characters/ai/AICharacter.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/logging/D.h"
#include "logic/SequencerService.h"
#include "world/nav/NavBlocker.h"
#include "world/path/AStarPathfinder.h"

AIWalkToDestinationBehaviour::AIWalkToDestinationBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion)
    : AIBehaviour(character), charLoco(locomotion) {}

// Only arms the bookmark; it is played by the next accepted SetDestination.
void AIWalkToDestinationBehaviour::StartPlaySequencer(GameLogic::Bookmark* toPlay) {
  bookmark = toPlay;
  playBookmark = true;
}

// Forgets the bookmark without telling the sequencer: this behaviour merely stops waiting for it.
void AIWalkToDestinationBehaviour::StopPlaySequencer() {
  bookmark = nullptr;
  playBookmark = false;
  _playedBookmark = false;
}

void AIWalkToDestinationBehaviour::SetDestination(NavFace* face) {
  BaseCharacterLocomotion* locomotion = charLoco.get();
  if (locomotion == nullptr || face == nullptr || !face->enable || face == locomotion->GetDestination()) return;
  // The route starts where the current step ends, so a destination given in mid-step joins on to
  // that step.
  NavFace* start = locomotion->currentStep().end.face;
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  if (start == nullptr) return;
  if (pathfinder == nullptr) {
    D::Error("AI", "No AStarPathfinder in the scene; the character stays", character());
    return;
  }
  pathfinder->PathFromTo(start, face, locomotion->navPermissions, static_cast<int>(NavBlockerType::Normal));
  const std::vector<AStarPathfinder::PathStep>& path = pathfinder->lastPath();
  // This holds in bookmark mode too: an unreachable face does not start the bookmark, although the
  // path would not be walked.
  if (path.empty()) return;

  GameLogic::Bookmark* toPlay = bookmark.get();
  if (!playBookmark || toPlay == nullptr) {
    SetStatus(Status::Running);
    locomotion->QueuePath(path);
    return;
  }
  // A destination given while still walking is dropped, and the bookmark stays armed for the next
  // one.
  if (status() != Status::Finished) return;
  if (!GameLogic::SequencerService::IsValid()) {
    D::Error("AI", "Bookmark mode without a SequencerService; the tap is ignored", character());
    return;
  }
  SetStatus(Status::Running);
  _playedBookmark = true;
  GameLogic::SequencerService::Instance()->PlayFromBookmark(toPlay);
}

void AIWalkToDestinationBehaviour::StepFrame() {
  const BaseCharacterLocomotion* locomotion = charLoco.get();
  if (locomotion == nullptr) {
    SetStatus(Status::Finished);
    return;
  }
  if (locomotion->GetDestination() != locomotion->currentFace()) return;
  // Only a bookmark this behaviour played holds it: one set while walking waits for the next destination.
  const GameLogic::Bookmark* played = _playedBookmark ? bookmark.get() : nullptr;
  if (played != nullptr && !played->HasFinishedPlaying()) return;
  SetStatus(Status::Finished);
  // Disarms bookmark mode, so that the following destination is walked to again.
  if (_playedBookmark) StopPlaySequencer();
}

void AIWalkToDestinationBehaviour::OnTeleported() {
  if (const BaseCharacterLocomotion* locomotion = charLoco.get()) SetDestination(locomotion->currentStep().end.face);
  // Set last, so the behaviour ends finished even if SetDestination has just set it running.
  SetStatus(Status::Finished);
}

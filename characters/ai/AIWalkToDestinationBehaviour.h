#pragma once

#include "characters/ai/AIBehaviour.h"
#include "core/Prelude.h"
#include "logic/nodes/Bookmark.h"

class BaseCharacterLocomotion;
class NavFace;

// Walks the character to a destination face over the pathfinder's path. In bookmark mode the next accepted
// destination plays the bookmark instead of walking, once.
class AIWalkToDestinationBehaviour : public AIBehaviour {
 public:
  Ref<BaseCharacterLocomotion> charLoco;
  bool playBookmark = false;
  Ref<GameLogic::Bookmark> bookmark;

  AIWalkToDestinationBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion);

  void StepFrame() override;
  void OnTeleported() override;
  // A missing, disabled, current or unreachable destination changes nothing.
  virtual void SetDestination(NavFace* face);

  void StartPlaySequencer(GameLogic::Bookmark* toPlay);
  void StopPlaySequencer();

 private:
  bool _playedBookmark = false;  // this behaviour started the bookmark and waits for it
};

#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "characters/ai/AIFaceCharacterBehaviour.h"
#include "characters/ai/AIWalkerCharacter.h"

class AIChildCharacter;

// The mother: a walker who waits and waves instead of leaving her child behind at a door, and who faces the
// child while it is not following. Without a child she is a plain walker.
class AIMotherCharacter : public AIWalkerCharacter {
 public:
  static constexpr int FACE_CHILD_PRIORITY = 25;

  Ref<AIChildCharacter> childCharacter;
  bool lookForChildOnStart = true;
  bool enterDoorsWithoutChild = false;  // whether she may enter a door even if the child is not following
  CharacterClip waveToKidAnimation;
  bool moveTwoFacesAway = true;  // kept for scene data; how far characters leave doors is exitDoorFaceDistance

  void Start() override;

  void SetMoveTwoFacesAway(bool value) { moveTwoFacesAway = value; }
  void SetFaceChildActive(bool active);
  // Only with a child: sets her flag and her walk-to's.
  void SetEnterDoorsWithoutChild(bool enter);

  AIFaceChildBehaviour* faceChildBehaviour() const { return _faceChildBehaviour.get(); }

 private:
  std::unique_ptr<AIFaceChildBehaviour> _faceChildBehaviour;
};

BOOST_DESCRIBE_STRUCT(AIMotherCharacter, (AIWalkerCharacter),
                      (childCharacter, lookForChildOnStart, enterDoorsWithoutChild, waveToKidAnimation,
                       moveTwoFacesAway))

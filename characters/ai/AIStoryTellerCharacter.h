#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "characters/ai/AIFaceCharacterBehaviour.h"
#include "characters/ai/AIWalkerCharacter.h"

// The storyteller: a walker who turns to face a look target and keeps every face it stands on closed to the
// others (faces it has left stay closed).
class AIStoryTellerCharacter : public AIWalkerCharacter {
 public:
  static constexpr int FACE_CHARACTER_PRIORITY = 25;

  void Start() override;
  void Update() override;

  void SetLookTarget(Transform* target);
  AIFaceCharacterBehaviour* faceCharacterBehaviour() const { return _faceCharacterBehaviour.get(); }

 private:
  std::unique_ptr<AIFaceCharacterBehaviour> _faceCharacterBehaviour;
};

BOOST_DESCRIBE_STRUCT(AIStoryTellerCharacter, (AIWalkerCharacter), ())

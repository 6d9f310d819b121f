#pragma once

#include <boost/describe/class.hpp>

#include "characters/ai/AICharacter.h"
#include "core/Prelude.h"

// A marker that checkpoints put a character back at: on the walkable face nearest the marker, facing along it.
class CharacterLocator : public Component {
 public:
  Ref<AICharacter> character;
  bool preview = false;  // editor only

  // Logs under "SaveResume" and leaves the character where it is without a character, locomotion or face.
  void TeleportCharacter();
};

BOOST_DESCRIBE_STRUCT(CharacterLocator, (), (character, preview))

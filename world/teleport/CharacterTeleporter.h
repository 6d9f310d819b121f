#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Puts a character on the walkable face nearest this object.
class CharacterTeleporter : public Component {
 public:
  // The tap input's default character.
  void Teleport();
  // The AICharacter among the object's children, when there is one.
  void TeleportCharacter(GameObject* character);
};

BOOST_DESCRIBE_STRUCT(CharacterTeleporter, (), ())

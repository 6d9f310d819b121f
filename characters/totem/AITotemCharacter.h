#pragma once

#include <boost/describe/class.hpp>

#include "characters/ai/AICharacter.h"

// The totem block as a character the level logic can place: it can only be teleported, and never uses doors.
class AITotemCharacter : public AICharacter {
 public:
  bool CanUseDoors() override { return false; }
  // The locomotion's teleport alone: no behaviour is told.
  void TeleportToNav(NavFace* face, Transform* facing) override;
};

BOOST_DESCRIBE_STRUCT(AITotemCharacter, (AICharacter), ())

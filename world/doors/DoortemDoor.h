#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "characters/ai/CharacterClip.h"
#include "world/doors/Door.h"

// The door a totem block carries: its face is the face the totem rests on. A character sent here with
// nowhere to walk out to looks at the edge, plays the cliff-edge clip and is sent back out of the connected
// door once the way out there is free.
class DoortemDoor : public Door {
 public:
  CharacterClip cliffEdgeClip;
  std::string enterDoorAudioEvent = "dootem_portal_enter";
  std::string exitDoorAudioEvent = "dootem_portal_exit";

  void TeleportHere(AICharacter* character) override;
  void TeleportHereAndExit(AICharacter* character) override;
  // The face has a face to walk out to.
  bool hasValidExit() const;

 protected:
  void OnCharacterEnterDoor(bool fastForward) override;
  void OnCharacterExitDoor(bool fastForward) override;

 private:
  Routine NoExitRoutine(Ref<AICharacter> character);
  // The connected door, or none with one error.
  Door* ConnectedOrReport();
};

BOOST_DESCRIBE_STRUCT(DoortemDoor, (Door), (cliffEdgeClip, enterDoorAudioEvent, exitDoorAudioEvent))

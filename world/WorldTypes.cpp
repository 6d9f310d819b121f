// The walker header leans on the locomotion being declared in full.
#include "characters/locomotion/BaseCharacterLocomotion.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/totem/TotemCharacter.h"
#include "characters/totem/TotemNavUpdater.h"
#include "logic/sensors/AIWalkerCharacterInVolume.h"
#include "world/input/NavTouchProxyDriver.h"
#include "world/nav/NavBlocker.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/cubes/WorldCube.h"
#include "world/cubes/WorldFace.h"
#include "world/doors/Door.h"
#include "world/doors/Doortem.h"
#include "world/doors/DoortemDoor.h"
#include "world/nav/NavFaceHolder.h"
#include "world/path/AStarPathfinder.h"
#include "world/path/FloodFillPathfinder.h"
#include "world/teleport/CharacterTeleporter.h"
#include "world/teleport/CharacterWorldWrapping.h"
#include "world/teleport/NavFaceCharacterScaler.h"
#include "world/teleport/NavLevelActivator.h"
#include "world/teleport/ObjectTeleporter.h"

// Fills the type registry with the world components and binds the methods that can be called by
// string. A method is reachable under the string given here, so renaming the C++ method leaves
// callers working while changing the string breaks them. Methods that take an argument also list
// its parameter name.
void RegisterWorldTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<AStarPathfinder>();
  types.Register<FloodFillPathfinder>();
  types.Register<WorldCube>();
  types.Register<WorldFace>().Base<WorldBase>();
  // Teleport takes no listed parameter, whereas TeleportCharacter needs a value for character, so
  // a stored call to one cannot be switched to the other by name alone.
  types.Register<CharacterTeleporter>()
      .Method("Teleport", &CharacterTeleporter::Teleport)
      .Method("TeleportCharacter", &CharacterTeleporter::TeleportCharacter, {"character"});
  types.Register<CharacterWorldWrapping>();
  // SendMessage reaches these two names once this has run. SwapPositions has no entry, so this
  // registration gives it no string name.
  types.Register<ObjectTeleporter>()
      .Method("MoveToA", &ObjectTeleporter::MoveToA)
      .Method("MoveToB", &ObjectTeleporter::MoveToB);
  types.Register<NavLevelActivator>();
  types.Register<NavFaceCharacterScaler>();
  // Names and parameter lists below are what stored calls in scene data name.
  types.Register<Door>()
      .Base<GameLogic::Trigger>()
      .Method("SetNavFaceFromNavFaceHolder", &Door::SetNavFaceFromNavFaceHolder, {"holder"})
      .Method("OpenDoor", &Door::OpenDoor)
      .Method("CloseDoor", &Door::CloseDoor)
      .Method("CloseDoorWithoutSound", &Door::CloseDoorWithoutSound)
      .Method("UnblockDoor", &Door::UnblockDoor)
      .Method("BlockDoor", &Door::BlockDoor)
      .Method("TeleportHereAndExit", &Door::TeleportHereAndExit, {"character"})
      .Method("TeleportHere", &Door::TeleportHere, {"character"})
      .Method("ExitDoor", &Door::ExitDoor);
  // Names Door as its base and binds only the two teleport names again, this time to DoortemDoor's
  // own methods. The strings and the parameter name match Door's, so a stored call reads the same
  // for either kind of door.
  types.Register<DoortemDoor>()
      .Base<Door>()
      .Method("TeleportHereAndExit", &DoortemDoor::TeleportHereAndExit, {"character"})
      .Method("TeleportHere", &DoortemDoor::TeleportHere, {"character"});
  types.Register<Doortem::WeightedTrigger>();
  types.Register<Doortem>()
      .Method("DisableJumpIdles", &Doortem::DisableJumpIdles)
      .Method("EnableJumpIdles", &Doortem::EnableJumpIdles);
}

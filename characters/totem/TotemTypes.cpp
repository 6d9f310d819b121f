/*
 * Enters the totem components in the type registry and names a base for the three that build on a
 * character class; DoortemGlow, the nav updater and the touch driver are entered without one.
 */
#include "characters/totem/AITotemCharacter.h"
#include "characters/totem/TotemCharacter.h"
#include "characters/totem/TotemNavUpdater.h"
#include "characters/totem/TotemPole.h"
#include "characters/totem/TotemTouchDriver.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterTotemTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<DoortemGlow>();
  types.Register<TotemCharacter>().Base<BaseCharacterLocomotion>();
  types.Register<TotemNavUpdater>();
  types.Register<TotemPole>().Base<BaseCharacterLocomotion>();
  types.Register<TotemTouchDriver>();
  types.Register<AITotemCharacter>().Base<AICharacter>();
}

/*
 * Registers the character types with the type registry, together with the methods it can find by
 * name and the names of their arguments. Each type that names a base comes after that base, so the
 * base is already registered when it is referred to.
 */
#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AICrowCharacter.h"
#include "characters/ai/AIMotherCharacter.h"
#include "characters/ai/AIStoryTellerCharacter.h"
#include "characters/ai/AIWalkerCharacter.h"
#include "characters/ai/AIWolfCharacter.h"
#include "characters/ai/AIWolfScaredCharacter.h"
#include "characters/ai/WalkToRandomNav.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/proxy/CharacterProxy.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterAITypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CharacterClip>();
  types.Register<AICharacter>()
      .Method("TeleportToTransform", &AICharacter::TeleportToTransform, {"destination"})
      .Method("EnableRenderer", &AICharacter::EnableRenderer)
      .Method("DisableRenderer", &AICharacter::DisableRenderer)
      .Method("Stop", &AICharacter::Stop);
  // The strings are separate from the C++ names: renaming a member leaves its string as it was,
  // while editing a string changes the name the registry knows. Argument names are independent
  // too, as with SetFaceTransform, whose parameter is declared as target but registered as
  // transform.
  types.Register<AIWalkerCharacter>()
      .Base<AICharacter>()
      .Method("NavigateToPreviousDestination", &AIWalkerCharacter::NavigateToPreviousDestination)
      .Method("EnableFaceDirection", &AIWalkerCharacter::EnableFaceDirection, {"enable"})
      .Method("SetFaceDirection", &AIWalkerCharacter::SetFaceDirection, {"direction"})
      .Method("SetFaceTransform", &AIWalkerCharacter::SetFaceTransform, {"transform"})
      .Method("Kneel", &AIWalkerCharacter::Kneel)
      .Method("StartPlaySequencerOnSetDestination", &AIWalkerCharacter::StartPlaySequencerOnSetDestination,
              {"bookmark"})
      .Method("EndPlaySequencerOnSetDestination", &AIWalkerCharacter::EndPlaySequencerOnSetDestination)
      .Method("StartReceivingInput", &AIWalkerCharacter::StartReceivingInput)
      .Method("StopReceivingInput", &AIWalkerCharacter::StopReceivingInput)
      .Method("EnableHat", &AIWalkerCharacter::EnableHat, {"enable"});
  // The base here is AICharacter, not the walker, so walker methods such as Kneel are not part of
  // this type.
  types.Register<CharacterProxy>().Base<AICharacter>();
  types.Register<AIChildCharacter>()
      .Base<AIWalkerCharacter>()
      .Method("DisableFollowMum", &AIChildCharacter::DisableFollowMum)
      .Method("EnableFollowMum", &AIChildCharacter::EnableFollowMum)
      .Method("SetFaceMotherActive", &AIChildCharacter::SetFaceMotherActive, {"active"});
  // SetFaceChildActive needs the behaviour that Start builds, whereas SetEnterDoorsWithoutChild
  // needs only an assigned child.
  types.Register<AIMotherCharacter>()
      .Base<AIWalkerCharacter>()
      .Method("SetMoveTwoFacesAway", &AIMotherCharacter::SetMoveTwoFacesAway, {"value"})
      .Method("SetFaceChildActive", &AIMotherCharacter::SetFaceChildActive, {"active"})
      .Method("SetEnterDoorsWithoutChild", &AIMotherCharacter::SetEnterDoorsWithoutChild, {"enter"});
  types.Register<AIStoryTellerCharacter>()
      .Base<AIWalkerCharacter>()
      .Method("SetLookTarget", &AIStoryTellerCharacter::SetLookTarget, {"target"});
  types.Register<AIWolfCharacter>()
      .Base<AIWalkerCharacter>()
      .Method("PlayAlertParticles", &AIWolfCharacter::PlayAlertParticles)
      .Method("PlayLostParticles", &AIWolfCharacter::PlayLostParticles);
  // This type and the crow add no methods of their own and just link to the walker.
  types.Register<AIWolfScaredCharacter>().Base<AIWalkerCharacter>();
  types.Register<AICrowCharacter>().Base<AIWalkerCharacter>();
  types.Register<WalkToRandomNav>().Method("StopAllWalking", &WalkToRandomNav::StopAllWalking);
}

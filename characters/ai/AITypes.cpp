#include "characters/ai/AIWalkerCharacter.h"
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
  types.Register<CharacterProxy>().Base<AICharacter>();
}

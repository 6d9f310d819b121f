#include "characters/animation/ClearResetFlag.h"
#include "characters/animation/ClearVariables.h"
#include "characters/animation/NotifyEndOfAnim.h"
#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"

#include "characters/presentation/CharacterBody.h"

void RegisterCharacterTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CharacterBody>();
  types.Register<BaseCharacterLocomotion>().Base<StaticIDBehaviour>();
  types.Register<SubtractedCharacterLocomotion>().Base<BaseCharacterLocomotion>().Method(
      "SetAnimationSet", &SubtractedCharacterLocomotion::SetAnimationSet, {"animationSet"});
  types.Register<RootMotionNotifier>();
  types.Register<NotifyEndOfAnim>();
  types.Register<ClearVariables>();
  types.Register<ClearResetFlag>();
}

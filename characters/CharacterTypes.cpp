/*
 * Enters the character components in the type registry under their C++ types, with base types and
 * the methods that can be called by name. One function makes all the entries in a single pass, and
 * ends by handing over to the totem types. Base character locomotion is entered ahead of the three
 * types that name it as their base.
 */
#include "characters/animation/ClearResetFlag.h"
#include "characters/animation/ClearVariables.h"
#include "characters/animation/NotifyEndOfAnim.h"
#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/movement/CryingSystem.h"
#include "characters/movement/MotherChildCharacter.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"

#include "characters/presentation/CharacterBody.h"
#include "characters/presentation/CharacterLocomotionAudio.h"
#include "characters/presentation/CharacterShadow.h"
#include "characters/presentation/HeadInterpolation.h"
#include "characters/sensors/CharacterInVolumeSensor.h"
#include "characters/sensors/CharacterLocator.h"
#include "characters/sensors/CharacterNavDetector.h"
#include "characters/sensors/CharacterOnFaceSensor.h"
#include "characters/sensors/CharacterOnNavSensor.h"
#include "characters/sensors/ChildMarkerRegion.h"
#include "characters/sensors/PlinthCharBuildAnimator.h"

// The method strings are separate from the C++ identifiers: renaming a member function leaves the
// registered name as it was, and a changed string changes what lookups must ask for.
void RegisterCharacterTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CharacterBody>();
  types.Register<HeadInterpolation>();
  // Mute is exposed as a setter and getter pair; the lambda adapts the const accessor mute() to
  // the registry's getter form.
  types.Register<CharacterLocomotionAudio>()
      .Method("set_mute", &CharacterLocomotionAudio::SetMute, {"value"})
      .Getter<bool>("get_mute", [](const CharacterLocomotionAudio& audio) { return audio.mute(); });
  types.Register<CharacterShadow>();
  types.Register<BaseCharacterLocomotion>().Base<Save>();
  // The last argument names the method's parameter, as it does for set_mute above.
  types.Register<SubtractedCharacterLocomotion>().Base<BaseCharacterLocomotion>().Method(
      "SetAnimationSet", &SubtractedCharacterLocomotion::SetAnimationSet, {"animationSet"});
  types.Register<CharacterLocomotion>().Base<BaseCharacterLocomotion>();
  types.Register<RootMotionNotifier>();
  types.Register<NotifyEndOfAnim>();
  types.Register<ClearVariables>();
  types.Register<ClearResetFlag>();

  types.Register<CharacterLocator>().Method("TeleportCharacter", &CharacterLocator::TeleportCharacter);
  types.Register<CharacterOnFaceSensor>().Base<GameLogic::Sensor>();
  types.Register<CharacterOnNavSensor>().Base<GameLogic::Sensor>();
  types.Register<CharacterInVolumeSensor>()
      .Base<GameLogic::Sensor>()
      .Method("AreConditionsMet", &CharacterInVolumeSensor::AreConditionsMet);
  // The cast picks the overload without arguments, since the bare name of an overloaded member
  // function does not give the template one type to deduce.
  types.Register<CharacterNavDetector>().Method(
      "IsCharacterOnNav", static_cast<bool (CharacterNavDetector::*)()>(&CharacterNavDetector::IsCharacterOnNav));
  types.Register<ChildMarkerRegion>();
  types.Register<PlinthCharBuildAnimator>()
      .Method("StartGearedAnimation", &PlinthCharBuildAnimator::StartGearedAnimation)
      .Method("StartExplode", &PlinthCharBuildAnimator::StartExplode)
      .Method("SwitchGearingAnimation", &PlinthCharBuildAnimator::SwitchGearingAnimation)
      .Method("PlinthBuild", &PlinthCharBuildAnimator::PlinthBuild)
      .Method("Kneel", &PlinthCharBuildAnimator::Kneel);

  // The earlier mother-and-child design, loadable only.
  types.Register<MotherChildCharacter>().Base<BaseCharacterLocomotion>();
  types.Register<CryingSystem>();
  // Chained here so that one call registers both groups.
  RegisterTotemTypes();
}

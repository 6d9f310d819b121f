/*
 * Registers the legacy mover components, their base types and their callable methods with the
 * shared TypeRegistry, in one function with no conditions. The order runs from shared bases
 * through the dragger and rotator families to the sensors, and a base that is registered here
 * comes before the types that name it.
 */
#include "characters/locomotion/CharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/legacy/HandleController.h"
#include "movers/legacy/InteractionGlow.h"
#include "movers/legacy/LegacyActuators.h"
#include "movers/legacy/LegacyAudio.h"
#include "movers/legacy/LegacyRecords.h"
#include "movers/legacy/LegacySensors.h"
#include "movers/legacy/LegacyTouchDrivers.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "movers/mover/Mover.h"
#include "presentation/materials/MaterialInstantiator.h"

void RegisterLegacyMoverTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<HandleController>();
  types.Register<InteractionGlow>();
  types.Register<DEPRECATED_MoverHandleGlow>();

  // Actuator and DEPRECATED_Driver are the roots of both families below; a new actuator or driver
  // names its nearest parent as its base, as the geared drivers do.
  types.Register<Actuator>();
  types.Register<DEPRECATED_Driver>();
  types.Register<DEPRECATED_DraggerActuator>().Base<Actuator>();
  types.Register<DEPRECATED_RotatorActuator>().Base<Actuator>();

  // Names and parameter lists below are what stored calls in older scenes name.
  types.Register<DEPRECATED_DraggerDriver>().Base<DEPRECATED_Driver>().Method(
      "SetLimits", &DEPRECATED_DraggerDriver::SetLimits, {"minDisplacement", "maxDisplacement"});
  types.Register<DEPRECATED_DraggerGearedDriver>().Base<DEPRECATED_DraggerDriver>();
  types.Register<DEPRECATED_DraggerLinearActuator>().Base<DEPRECATED_DraggerActuator>();
  types.Register<DEPRECATED_DraggerPhysicsActuator>().Base<DEPRECATED_DraggerActuator>();
  types.Register<DEPRECATED_GearedNavActivator>().Base<DEPRECATED_DraggerActuator>();
  types.Register<ScaleActuator>().Base<DEPRECATED_DraggerActuator>();
  types.Register<PosMoveActuator>().Base<DEPRECATED_DraggerActuator>();
  // These methods take no arguments, so no parameter names are given. The strings are separate
  // from the C++ names: renaming a method in code must leave its string alone, or stored calls no
  // longer match.
  types.Register<DEPRECATED_DraggerTouchDriver>()
      .Method("EnableDragger", &DEPRECATED_DraggerTouchDriver::EnableDragger)
      .Method("DisableDragger", &DEPRECATED_DraggerTouchDriver::DisableDragger);
  types.Register<DEPRECATED_DraggerPhysics2DFollower>();
  types.Register<DEPRECATED_SaveDragger>().Base<Save>();
  types.Register<DEPRECATED_TreeLevelDraggers>();
  types.Register<DEPRECATED_DraggerAudio>();
  types.Register<DEPRECATED_DraggerGlobalAudio>();

  types.Register<DEPRECATED_RotatorDriver>().Base<DEPRECATED_Driver>();
  types.Register<DEPRECATED_RotatorGearedDriver>().Base<DEPRECATED_RotatorDriver>();
  types.Register<DEPRECATED_RotatorLinearActuator>().Base<DEPRECATED_RotatorActuator>();
  types.Register<DEPRECATED_RotatorPhysicsActuator>().Base<DEPRECATED_RotatorActuator>();
  // Only the pair that sets the external flag can be called by name. UpdateRotatorEnabled is not
  // registered; with disableWhenCharacterPresent its result is decided again on the next frame.
  types.Register<DEPRECATED_RotatorTouchDriver>()
      .Method("EnableRotator", &DEPRECATED_RotatorTouchDriver::EnableRotator)
      .Method("DisableRotator", &DEPRECATED_RotatorTouchDriver::DisableRotator);
  types.Register<DEPRECATED_SaveRotator>().Base<Save>();
  types.Register<DEPRECATED_TreeLevelRotator>();
  types.Register<DEPRECATED_LetsHackARotator>();
  types.Register<GravityBlock>();
  types.Register<DEPRECATED_RotatorAudio>();

  using GameLogic::Sensor;
  // The base given here matches the one in the header's describe lines, so a sensor that gets
  // another base needs changing in both places.
  types.Register<DraggerSensor>().Base<Sensor>();
  types.Register<DEPRECATED_RotatorAngleSensor>().Base<Sensor>();
  types.Register<DEPRECATED_RotatorSensor>().Base<Sensor>();
}

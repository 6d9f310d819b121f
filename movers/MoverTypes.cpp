/*
 * Enters the mover types in the type registry: input, movers, gears, touch handles, easing,
 * magnets, swappers and sensors. One function makes a Register call per type and, where needed,
 * chains on its parent type and the methods to be reached by name. Member pointers need the full
 * class definitions, hence the long list of headers. A parent that is registered here comes ahead
 * of the types that name it.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/drivers/DragTouchDriver.h"
#include "movers/drivers/InputConfigs.h"
#include "movers/drivers/RotateTouchDriver.h"
#include "movers/drivers/SettingsService.h"
#include "movers/easing/EaseDriver.h"
#include "movers/feedback/MoverAudioSlave.h"
#include "movers/feedback/MoverGlowAudioSlave.h"
#include "movers/feedback/MoverHandleController.h"
#include "movers/gears/AnimationGearDriver.h"
#include "movers/gears/AnimatorGearDriver.h"
#include "movers/gears/GearDriver.h"
#include "movers/gears/GearDriverGroupUpdater.h"
#include "movers/gears/RatchetGearDriver.h"
#include "movers/input/InputService.h"
#include "movers/input/TouchDrivers.h"
#include "movers/magnets/Magnet.h"
#include "movers/magnets/MagnetAttachPoint.h"
#include "movers/magnets/MagnetMaterialChanger.h"
#include "movers/mover/Mover.h"
#include "movers/sensors/MoverDisplacementSensors.h"
#include "movers/sensors/MoverSensors.h"
#include "movers/swappers/SwapperController.h"
#include "movers/swappers/SwapperMaterialChanger.h"
#include "movers/swappers/TransformSwapper.h"

void RegisterMoverTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  // The string is separate from the member pointer: renaming a C++ method stops this line
  // compiling until the pointer is changed, but the string stays as it was and has to be changed
  // by hand.
  types.Register<InputService>().Method("Enable", &InputService::Enable).Method("Disable", &InputService::Disable);
  types.Register<ProxyTouchDriver>();
  types.Register<TouchBlocker>();

  // Names in braces follow the parameter order, so SetLimits takes min, then max; swapping the two
  // strings would still compile and label the values the wrong way round.
  types.Register<Mover>()
      .Base<Save>()
      .Method("Lock", &Mover::Lock)
      .Method("Unlock", &Mover::Unlock)
      .Method("ForceRestAndLock", &Mover::ForceRestAndLock)
      .Method("SetLimits", &Mover::SetLimits, {"min", "max"})
      .Method("Reparent", &Mover::Reparent, {"newParent"})
      .Method("WaitUntilRested", &Mover::WaitUntilRested);
  types.Register<GearDriver>()
      .Method("SetGearedMultiplier", &GearDriver::SetGearedMultiplier, {"value"})
      .Method("SetActive", &GearDriver::SetActive, {"active"})
      .Method("EnableCorlanHack", &GearDriver::EnableCorlanHack)
      .Method("DisableCorlanHack", &GearDriver::DisableCorlanHack);
  // Names only its parent; the gear methods are entered once, on GearDriver above.
  types.Register<RatchetGearDriver>().Base<GearDriver>();
  types.Register<GearDriverGroupUpdater>();
  types.Register<AnimationGearDriver>()
      .Method("SwitchMover", &AnimationGearDriver::SwitchMover, {"mover"})
      .Method("SetLazyFollowFactor", &AnimationGearDriver::SetLazyFollowFactor, {"value"});
  types.Register<AnimatorGearDriver>().Base<AnimationGearDriver>();
  // Drag handles read maxSpeed from their config every frame, so SetSpeed acts on a drag under way
  // and on every handle that shares this config.
  types.Register<DragInputConfig>().Method("SetSpeed", &DragInputConfig::SetSpeed, {"speed"});
  types.Register<RotateInputConfig>();
  types.Register<SettingsService>();
  types.Register<DragTouchDriver>();
  types.Register<RotateTouchDriver>();

  types.Register<MoverAudioSlave>();
  types.Register<MoverGlowAudioSlave>();
  types.Register<MoverHandleController>();
  // The Move and Turn methods start the motion when called and return a routine that only waits
  // for it, so a caller that doesn't wait still gets the motion.
  types.Register<EaseDriver>()
      .Method("MoveToMax", &EaseDriver::MoveToMax, {"duration"})
      .Method("MoveToMin", &EaseDriver::MoveToMin, {"duration"})
      .Method("MoveToValue", &EaseDriver::MoveToValue, {"value", "duration"})
      .Method("TurnToMax", &EaseDriver::TurnToMax, {"duration"})
      .Method("TurnToMin", &EaseDriver::TurnToMin, {"duration"})
      .Method("TurnToValue", &EaseDriver::TurnToValue, {"value", "duration"})
      .Method("TurnToValueWrapped", &EaseDriver::TurnToValueWrapped, {"value", "duration", "wrapCurrentRotation"})
      .Method("QuavHackedRotation", &EaseDriver::QuavHackedRotation, {"angle", "duration"})
      .Method("WaitForComplete", &EaseDriver::WaitForComplete)
      .Method("ForceGlowInteraction", &EaseDriver::ForceGlowInteraction, {"value"});

  types.Register<Magnet>();
  types.Register<FuseMagnet>().Base<Magnet>();
  types.Register<MagnetAttachPoint>()
      .Method("Power", &MagnetAttachPoint::Power)
      .Method("TurnOff", &MagnetAttachPoint::TurnOff);
  types.Register<MoverMagnetAttachPoint>().Base<MagnetAttachPoint>();
  types.Register<MagnetMaterialChanger>();
  types.Register<SwapperController>();
  types.Register<SwapperMaterialChanger>().Method("SetInactive", &SwapperMaterialChanger::SetInactive, {"isInactive"});
  types.Register<TransformSwapper>();

  using GameLogic::Sensor;
  // The sensors share the parent GameLogic::Sensor, which the using line above shortens; none of
  // them adds methods of its own.
  types.Register<MoverSensor>().Base<Sensor>();
  types.Register<MoverDisplacementSensor>().Base<Sensor>();
  types.Register<MoverMomentumSensor>().Base<Sensor>();
  types.Register<MoverAtRestSensor>().Base<Sensor>();
  types.Register<MotionSensor>().Base<Sensor>();
  types.Register<OrrinetAngleDisplacementSensor>().Base<Sensor>();
}

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/drivers/DragTouchDriver.h"
#include "movers/drivers/InputConfigs.h"
#include "movers/drivers/RotateTouchDriver.h"
#include "movers/drivers/SettingsService.h"
#include "movers/gears/GearDriver.h"
#include "movers/input/InputService.h"
#include "movers/input/TouchDrivers.h"
#include "movers/mover/Mover.h"

void RegisterMoverTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<InputService>().Method("Enable", &InputService::Enable).Method("Disable", &InputService::Disable);
  types.Register<ProxyTouchDriver>();
  types.Register<TouchBlocker>();

  types.Register<Mover>()
      .Base<StaticIDBehaviour>()
      .Method("Lock", &Mover::Lock)
      .Method("Unlock", &Mover::Unlock)
      .Method("ForceRestAndLock", &Mover::ForceRestAndLock)
      .Method("SetLimits", &Mover::SetLimits, {"min", "max"})
      .Method("Reparent", &Mover::Reparent, {"newParent"})
      .Method("WaitUntilRested", &Mover::WaitUntilRested);
  types.Register<GearDriver>();
  types.Register<DragInputConfig>().Method("SetSpeed", &DragInputConfig::SetSpeed, {"speed"});
  types.Register<RotateInputConfig>();
  types.Register<SettingsService>();
  types.Register<DragTouchDriver>();
  types.Register<RotateTouchDriver>();
}

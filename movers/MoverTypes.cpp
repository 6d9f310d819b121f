#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/input/InputService.h"
#include "movers/input/TouchDrivers.h"

void RegisterMoverTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<InputService>().Method("Enable", &InputService::Enable).Method("Disable", &InputService::Disable);
  types.Register<ProxyTouchDriver>();
  types.Register<TouchBlocker>();
}

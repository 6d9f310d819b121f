/*
 * Makes the bridge component's methods callable by name through the type registry; the login and
 * wakeup entries exist only with BRISEL_DEVELOPER defined.
 */
#include "core/ContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "platform/sdk/bridge/MessageCenter.h"

void RegisterSdkTypes() {
  auto bridge = engine::TypeRegistry::Get().Register<Pelm::MessageCenter>();
  bridge.Method("OnPELMMessage", &Pelm::MessageCenter::OnPELMMessage, {"result"});
#ifdef BRISEL_DEVELOPER
  bridge.Method("NotifyLogin", &Pelm::MessageCenter::NotifyLogin);
  bridge.Method("NotifyWakeup", &Pelm::MessageCenter::NotifyWakeup);
#endif
}

/*
 * Runs the engine's and then the subsystems' registration functions in a fixed order, once per
 * run.
 */
#include "core/ContentTypes.h"

#include "engine/reflect/EngineTypes.h"

void RegisterContentTypes() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls, so a registration that led back here would return at once.
  registered = true;
  engine::RegisterEngineTypes();
  RegisterCoreTypes();
  RegisterLogicTypes();
  RegisterTriggerTypes();
  RegisterMoverTypes();
  RegisterLegacyMoverTypes();
  RegisterMoverPropTypes();
  RegisterNavTypes();
  RegisterPresentationTypes();
  RegisterFlowTypes();
  RegisterWorldTypes();
  RegisterCharacterTypes();
  RegisterAITypes();
  RegisterWorldInputTypes();
  RegisterFrontendTypes();
  RegisterSdkTypes();
  RegisterEditionServiceTypes();
}

/*
 * Registers the navigation input components with the type registry. NavInput also exposes two
 * methods by name, and InterdimensionalNavIndicator is registered with NavIndicator, listed just
 * before it, as its base.
 */
#include "characters/ai/AICharacter.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/input/InterdimensionalNavIndicator.h"
#include "world/input/NavIndicator.h"
#include "world/input/NavInput.h"
#include "world/input/NavTouchProxyDriver.h"

void RegisterWorldInputTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<NavInput>()
      .Method("EnableNavInput", &NavInput::EnableNavInput)
      .Method("DisableNavInput", &NavInput::DisableNavInput);
  types.Register<NavTouchProxyDriver>();
  types.Register<NavIndicator>();
  types.Register<InterdimensionalNavIndicator>().Base<NavIndicator>();
}

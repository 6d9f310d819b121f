/*
 * Enters the navigation types and GeoChunk in the shared TypeRegistry, and does so only when
 * RegisterNavTypes is called.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavBlockerPlane.h"
#include "world/nav/NavBlockerVolume.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

void RegisterNavTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  // The string is separate from the member pointer: renaming the C++ method leaves the registered
  // name as it was.
  types.Register<NavService>().Method("DirtyAllNavFaces", &NavService::DirtyAllNavFaces);
  types.Register<WorldBase>();
  types.Register<NavFaceHolder>().Base<WorldBase>();
  types.Register<NavEdgeHolder>();
  // Registered ahead of the two types that name it as Base, as WorldBase is above.
  types.Register<NavBlocker>();
  types.Register<NavBlockerPlane>().Base<NavBlocker>();
  types.Register<NavBlockerVolume>().Base<NavBlocker>();
  types.Register<GeoChunk>();
}

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/path/AStarPathfinder.h"

void RegisterWorldTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<AStarPathfinder>();
}

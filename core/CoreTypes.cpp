/*
 * Registers the core layer's types, with their base types and the methods that can be called by
 * name. Two of the types also get their member descriptions here.
 */
#include "core/ContentTypes.h"
#include "core/save/SaveService.h"
#include "core/save/SaveTransform.h"
#include "core/save/StaticIDBehaviour.h"
#include "core/services/ComponentRegisterService.h"
#include "core/services/FinalUpdateService.h"
#include "core/services/InterfaceCollectorService.h"
#include "core/util/DeviceSafeAreaUI.h"
#include "core/util/DoubleTapButton.h"
#include "core/util/TransformTools.h"
#include "engine/reflect/TypeRegistry.h"

// A member left out of such a list is not seen by code that walks the description, so a renamed or
// added member has to be changed here as well.
BOOST_DESCRIBE_STRUCT(SaveTransform, (Save), (position, rotation))
BOOST_DESCRIBE_STRUCT(FinalUpdateService, (), (active))

void RegisterCoreTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<StaticIDBehaviour>();
  types.Register<Save>().Base<StaticIDBehaviour>();
  types.Register<SaveTransform>().Base<Save>();
  types.Register<SaveService>();
  types.Register<ComponentRegisterService>();
  types.Register<InterfaceCollectorService>();
  // The quoted method names are separate from the C++ names: a method can be renamed in code while
  // its string stays as it is for stored calls.
  types.Register<FinalUpdateService>()
      .Method("EnableFinalUpdateService", &FinalUpdateService::EnableFinalUpdateService)
      .Method("DisableFinalUpdateService", &FinalUpdateService::DisableFinalUpdateService);
  types.Register<TransformTools>()
      .Method("Reparent", &TransformTools::Reparent, {"newParent"})
      .Method("CacheLocalTransformForReparent", &TransformTools::CacheLocalTransformForReparent, {"newParent"})
      .Method("ReparentUsingCachedLocalTransform", &TransformTools::ReparentUsingCachedLocalTransform, {"newParent"})
      .Method("ResetLocalTransform", &TransformTools::ResetLocalTransform, {"position", "rotation", "scale"});
  types.Register<Keelset::DeviceSafeAreaUI>();
  types.Register<DoubleTapButton>().Base<UIButton>();
}

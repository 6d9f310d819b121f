#include "engine/reflect/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

BOOST_DESCRIBE_STRUCT(engine::BoxCollider, (), (isTrigger, center, size))

namespace engine {

void RegisterEngineTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<BoxCollider>("BoxCollider");
  types.Register<Animator>("Animator");
  types.Register<AnimatorController>("AnimatorController");
  types.Register<AnimatorOverrideController>("AnimatorOverrideController");
}

}  // namespace engine

/*
 * Enters the mover prop and hex component types in the shared TypeRegistry through one function.
 * Most entries give the type alone, while EndingHex also names its base and its callable methods.
 * The registry is a single instance, so the function returns nothing and its whole effect is what
 * it leaves there.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "movers/hex/EndingHex.h"
#include "movers/hex/TouchHex.h"
#include "movers/props/FadeLineRenderer.h"
#include "movers/props/GardenDrivers.h"
#include "movers/props/InvertRotationController.h"
#include "movers/props/OrganLock.h"
#include "movers/props/PrideMultistable.h"
#include "movers/props/RotatorDepthController.h"
#include "movers/props/SausageBlock.h"
#include "movers/props/SeesawController.h"
#include "movers/props/TreeProps.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "world/teleport/NavLevelActivator.h"

void RegisterMoverPropTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<OrganLock>();
  types.Register<SeesawController>();
  types.Register<PrideMultistableController>();
  types.Register<PrideMultistableRotator>();
  // An empty class still needs its entry, because stored scenes refer to it.
  types.Register<PrideMultistableSensor>();
  types.Register<SausageBlock>();
  types.Register<DoubleEndedSausageBlock>();
  types.Register<TreeLevelMovers>();
  types.Register<TreeFromRotate>();
  types.Register<GardenExpandingTree>();
  types.Register<Garden_DoubleGearedBlendByMover>();
  types.Register<Garden_DoubleGearAnimationDriver>();
  types.Register<FlowerAnimationDriver>();
  types.Register<FadeLineRenderer>();
  types.Register<RotatorDepthController>();
  types.Register<InvertRotationController>();

  types.Register<TouchHex>();
  using GameLogic::Sensor;
  // Each string names the method it is paired with, and the lists in braces name that method's
  // parameters in order, so a change to a signature has to be made here too.
  types.Register<EndingHex>()
      .Base<Sensor>()
      .Method("SetReadyForTouch", &EndingHex::SetReadyForTouch)
      .Method("MoveToCentre", &EndingHex::MoveToCentre, {"time", "animationCurve"})
      .Method("FadeHexOut", &EndingHex::FadeHexOut, {"duration", "animationCurve"});
}

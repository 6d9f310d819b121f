/*
 * Enters the script-graph types into the shared type registry, each with its base where one is
 * given and, for a few, the operations that can be called by name. Stored calls depend on these
 * entries while the scene runs: Action looks for its method name among the operations of its
 * component's type, and BooleanMethodInfo and ServiceAction climb the base links to decide whether
 * a component counts as a given type. A wrong base or a changed operation name therefore shows up
 * as a call that is not found, not as a build error.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/BookmarkTouchDriver.h"
#include "logic/calls/Action.h"
#include "logic/calls/CallMethod.h"
#include "logic/SequencerService.h"
#include "logic/nodes/BookmarkRunner.h"
#include "logic/nodes/ConditionalStop.h"
#include "logic/nodes/Sequencer.h"
#include "logic/nodes/Socket.h"
#include "logic/nodes/characters/AutoWalkTavi.h"
#include "logic/nodes/characters/CharacterStopNodes.h"
#include "logic/nodes/characters/ChildNodes.h"
#include "logic/nodes/characters/KillCharacterAnimation.h"
#include "logic/nodes/characters/MoveInDepth.h"
#include "logic/nodes/characters/PlayCharacterAnimation.h"
#include "logic/nodes/characters/TeleportIndirection.h"
#include "logic/nodes/flow/CleanPlayerProgressNode.h"
#include "logic/nodes/flow/EndSceneNodes.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/HidePauseMenuNode.h"
#include "logic/nodes/flow/PostAchievementNode.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/nodes/flow/SocialSignIn.h"
#include "logic/nodes/general/AnimationTriggerNode.h"
#include "logic/nodes/general/ChangeMaterial.h"
#include "logic/nodes/general/ChangeNavPingColor.h"
#include "logic/nodes/general/DebugLog.h"
#include "logic/nodes/general/CameraShakeNode.h"
#include "logic/nodes/general/Delay.h"
#include "logic/nodes/general/InputSwitchNodes.h"
#include "logic/nodes/general/KeyInputNode.h"
#include "logic/nodes/general/MaterialBlendAction.h"
#include "logic/nodes/general/ObjectActivator.h"
#include "logic/nodes/general/PlayAnimation.h"
#include "logic/nodes/general/PlayBookmark.h"
#include "logic/nodes/general/PlayParticle.h"
#include "logic/nodes/general/ScreenFade.h"
#include "logic/nodes/general/SetCanvasGroupInteractable.h"
#include "logic/nodes/general/UIButtonNode.h"
#include "logic/tweens/AlphaTween.h"
#include "logic/tweens/CameraSize.h"
#include "logic/tweens/CameraTween.h"
#include "logic/tweens/CanvasGroupAlphaTween.h"
#include "logic/tweens/RectTransformTween.h"
#include "logic/tweens/MoverTweens.h"
#include "logic/tweens/TweenAction.h"
#include "logic/tweens/TweenService.h"

using namespace GameLogic;

// Each statement enters one type, and the chained Base and Method calls add to that same entry. A
// base that is itself entered here stands ahead of the types that name it.
void RegisterLogicTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  // The base links form a chain that lookups climb: from Bookmark to TaskNode, then to Node. A
  // search for any of these types therefore accepts a Bookmark.
  types.Register<Node>().Base<StaticIDBehaviour>();
  types.Register<TaskNode>().Base<Node>();
  types.Register<Bookmark>().Base<TaskNode>();
  types.Register<ConditionalStop>().Base<TaskNode>();

  // Flow nodes. The title sequence finds the post-title and touch-input kinds by these registered names.
  types.Register<GameStartNode>().Base<TaskNode>();
  types.Register<PostTitleNode>().Base<TaskNode>();
  types.Register<PostTitleInFastForwardNode>().Base<TaskNode>();
  types.Register<EndSceneNode>().Base<TaskNode>();
  types.Register<LoadSceneNode>().Base<TaskNode>();
  types.Register<CleanPlayerProgressNode>().Base<TaskNode>();
  types.Register<HidePauseMenuNode>().Base<TaskNode>();
  types.Register<SocialSignIn>().Base<TaskNode>();
  types.Register<PostAchievementNode>().Base<TaskNode>();

  // General nodes.
  types.Register<Delay>().Base<TaskNode>();
  types.Register<CameraShakeNode>().Base<TaskNode>();
  types.Register<DebugLog>().Base<TaskNode>();
  types.Register<ObjectActivator>().Base<TaskNode>();
  types.Register<ScreenFade>().Base<TaskNode>();
  types.Register<KeyInputNode>().Base<TaskNode>();
  types.Register<SetCanvasGroupInteractable>().Base<TaskNode>();
  types.Register<UIButtonNode>().Base<TaskNode>();
  types.Register<AnimationTriggerNode>().Base<TaskNode>();
  types.Register<UIInputNode>().Base<TaskNode>();
  types.Register<TouchInputNode>().Base<TaskNode>();
  types.Register<ChangeMaterial>().Base<TaskNode>();
  types.Register<NavInputNode>().Base<TaskNode>();
  types.Register<PlayBookmark>().Base<TaskNode>();
  types.Register<MaterialBlendAction>().Base<TaskNode>();
  types.Register<PlayAnimation>().Base<TaskNode>();
  types.Register<SetDefaultAnimationClip>().Base<TaskNode>();
  types.Register<PlayParticle>().Base<TaskNode>();
  types.Register<ChangeNavPingColor>().Base<TaskNode>();

  // Character nodes.
  types.Register<AutoWalkTavi>().Base<TaskNode>().Method("SetFakeTouchInput", &AutoWalkTavi::SetFakeTouchInput,
                                                         {"value"});
  types.Register<PlayCharacterAnimation>().Base<TaskNode>();
  // The two stop nodes below name this entry as their base, so they reach TaskNode in two steps
  // and a match on CharacterStopBase accepts either.
  types.Register<CharacterStopBase>().Base<TaskNode>();
  types.Register<AICharacterStopNode>().Base<CharacterStopBase>();
  types.Register<CharacterStopNode>().Base<CharacterStopBase>();
  types.Register<TeleportIndirection>().Base<TaskNode>();
  types.Register<MoveInDepth>().Base<TaskNode>();
  types.Register<KillCharacterAnimation>().Base<TaskNode>();
  types.Register<SwitchChildFollowMechanism>().Base<TaskNode>();
  types.Register<ControlChild>().Base<TaskNode>();
  types.Register<MotherEnableHatMode>().Base<TaskNode>();

  // Stored calls and tweens.
  types.Register<CallMethod>().Base<TaskNode>();
  // StaticAction and ServiceAction hang from Action, not directly from TaskNode, in line with
  // their C++ inheritance.
  types.Register<Action>().Base<TaskNode>();
  types.Register<StaticAction>().Base<Action>();
  types.Register<ServiceAction>().Base<Action>();
  // Belongs under CallMethod, not under Action, so a match on Action does not accept it.
  types.Register<TweenAction>().Base<CallMethod>();
  // Shared base of the move, rotate, scale and rect tweens; the alpha and camera tweens after them
  // go straight to TaskNode.
  types.Register<BaseMoverTween>().Base<TaskNode>();
  types.Register<MoveTween>().Base<BaseMoverTween>();
  types.Register<RotateTween>().Base<BaseMoverTween>();
  types.Register<ScaleTween>().Base<BaseMoverTween>();
  types.Register<RectTransformTween>().Base<BaseMoverTween>();
  types.Register<AlphaTween>().Base<TaskNode>();
  types.Register<CanvasGroupAlphaTween>().Base<TaskNode>();
  types.Register<CameraSize>().Base<TaskNode>();
  types.Register<CameraTween>().Base<TaskNode>();
  // The strings are what a stored call's method name is compared with, so changing one leaves
  // scenes that hold the old name without their operation, and an Action then ends in Error.
  // Action takes the first operation of a name, and each name here occurs once, so the choice is
  // unambiguous. The braces name the arguments in order.
  types.Register<TweenService>()
      .Method("MoveTo", &TweenService::MoveTo, {"parameters", "to", "localSpace"})
      .Method("MoveFromTo", &TweenService::MoveFromTo, {"parameters", "from", "to", "localSpace"})
      .Method("MoveToTransform", &TweenService::MoveToTransform, {"parameters", "endTransform"})
      .Method("MoveInDirection", &TweenService::MoveInDirection, {"parameters", "direction", "distance"})
      .Method("RotateTo", &TweenService::RotateTo, {"parameters", "to"})
      .Method("RotateFromTo", &TweenService::RotateFromTo, {"parameters", "from", "to"})
      .Method("RotateAngleAxis", &TweenService::RotateAngleAxis, {"parameters", "angle", "axis"})
      .Method("RotateThroughAngleAxis", &TweenService::RotateThroughAngleAxis, {"parameters", "angle", "axis"})
      .Method("ScaleTo", &TweenService::ScaleTo, {"parameters", "to"})
      .Method("ScaleFromTo", &TweenService::ScaleFromTo, {"parameters", "from", "to"})
      .Method("TweenCamera", &TweenService::TweenCamera, {"targetCameraGO", "duration"});

  // Entered without a base, so a climb from either one never arrives at Node.
  types.Register<Socket>();
  types.Register<Noodle>();
  types.Register<Sequencer>().Base<StaticIDBehaviour>();
  // Entered without argument names; BooleanMethodInfo looks methods up with an empty argument
  // list, and accepts one only if its return type is bool.
  types.Register<LogicNode>().Method("Evaluate", &LogicNode::Evaluate);
  types.Register<BookmarkRunner>().Method("RunBookmark", &BookmarkRunner::RunBookmark);
  // The class derives from Component and ITouchDriver, but neither is entered as its base, so the
  // registry matches it by its own entry.
  types.Register<BookmarkTouchDriver>();
  // These entries let a graph drive the runner that is executing it. A stored call to Stop can
  // thus arrive in the middle of UpdateSequencer, which compares its stop counter after ticking a
  // node for this reason.
  types.Register<SequencerService>()
      .Method("PlayFromBookmark", &SequencerService::PlayFromBookmark, {"bookmark"})
      .Method("Stop", &SequencerService::Stop)
      .Method("StopAndContinueFromBookmark", &SequencerService::StopAndContinueFromBookmark, {"bookmark"});
}

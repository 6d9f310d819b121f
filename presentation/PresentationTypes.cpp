/*
 * Enters the presentation layer's components, assets and script nodes into the one type registry.
 * Register names a type, and the calls chained to it attach methods under a text name with the
 * names of their parameters, or give the type's base. The entries run in groups: camera, audio,
 * effects, materials and water. The compiler checks the method pointers but not the strings beside
 * them, so a renamed method needs its string looked at by hand.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "presentation/audio/AudioEventLinkMap.h"
#include "presentation/audio/AudioNodes.h"
#include "presentation/audio/AudioSettingTextController.h"
#include "presentation/audio/PanningObjectAudio.h"
#include "presentation/audio/SceneAudio.h"
#include "presentation/audio/SoundbankMap.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraListener.h"
#include "presentation/camera/CameraMatrixTransition.h"
#include "presentation/camera/CameraPostRender.h"
#include "presentation/camera/CameraRegion.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/CameraTarget.h"
#include "presentation/camera/FrustumModifier.h"
#include "presentation/effects/AlphaFader.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "presentation/effects/MaterialBlendByMover.h"
#include "presentation/effects/MaterialBlendByRotator.h"
#include "presentation/effects/MaterialBlendService.h"
#include "presentation/effects/NightAndDayMaterialBlender.h"
#include "presentation/materials/ColorFader.h"
#include "presentation/materials/DoortemAnimateTint.h"
#include "presentation/materials/ImpossibleDoorUpdater.h"
#include "presentation/materials/MaskAnimator.h"
#include "presentation/materials/MaterialHider.h"
#include "presentation/materials/MaterialInstantiator.h"
#include "presentation/materials/MaterialLocalIlluminationFrame.h"
#include "presentation/materials/NSidedEndingMaterialController.h"
#include "presentation/materials/SetRenderQueue.h"
#include "presentation/materials/ShaderClippingPlane.h"
#include "presentation/materials/ShaderFogCenter.h"
#include "presentation/materials/ShaderOffsetPosition.h"
#include "presentation/materials/VariableDistanceShaderParameter.h"
#include "presentation/water/DripWaterController.h"
#include "presentation/water/WaterBlocker.h"
#include "presentation/water/WaterFall.h"
#include "presentation/water/WaterLevel.h"
#include "presentation/water/WaterPlaneGenerator.h"
#include "presentation/water/WaterSource.h"

void RegisterPresentationTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CameraService>();
  // The names in braces belong to the method's parameters by position: for LookAtWorldPoint the
  // first is "point" and the second "moveOnZAxis". Reordering the parameters in the class means
  // reordering them here too.
  types.Register<CameraController>()
      .Method("LookAtWorldPoint", &CameraController::LookAtWorldPoint, {"point", "moveOnZAxis"})
      .Method("RotateTowardsOrientation", &CameraController::RotateTowardsOrientation, {"orientation"})
      .Method("FollowObject", &CameraController::FollowObject, {"target", "maintainOffset"})
      .Method("StopFollowing", &CameraController::StopFollowing)
      .Method("ConstrainToRegion", &CameraController::ConstrainToRegion, {"region"})
      .Method("UnconstrainedMovement", &CameraController::UnconstrainedMovement);
  types.Register<CameraRegion>();
  types.Register<CameraListener>();
  types.Register<CameraShake>();
  types.Register<CameraMatrixTransition>().Method("LerpMatrix", &CameraMatrixTransition::LerpMatrix,
                                                  {"toPerspective", "time", "animationCurve"});
  types.Register<FrustumModifier>().Method("Apply", &FrustumModifier::Apply);
  types.Register<CameraPostRender>();
  // The plain and the Z-axis move take a time and a curve; the two zoom moves add the zoom level
  // as a third name, after the curve.
  types.Register<CameraTarget>()
      .Method("LookAt", &CameraTarget::LookAt)
      .Method("MoveTo", &CameraTarget::MoveTo, {"time", "animationCurve"})
      .Method("MoveToWithZAxis", &CameraTarget::MoveToWithZAxis, {"time", "animationCurve"})
      .Method("MoveToWithZoom", &CameraTarget::MoveToWithZoom, {"time", "animationCurve", "zoomLevel"})
      .Method("MoveToWithZoomNoRotation", &CameraTarget::MoveToWithZoomNoRotation,
              {"time", "animationCurve", "zoomLevel"})
      .Method("StopMoving", &CameraTarget::StopMoving)
      .Method("CancelOtherCameraMovements", &CameraTarget::CancelOtherCameraMovements)
      .Method("LerpColor", &CameraTarget::LerpColor, {"t"});
  // The proxy's names are not a copy of CameraTarget's: its depth move is "MoveToWithZ", where the
  // target has "MoveToWithZAxis". A name that is found on one type is therefore not necessarily
  // found on the other. The proxy has no include of its own name above; its declaration arrives
  // through another header.
  types.Register<CameraTargetProxy>()
      .Method("MoveTo", &CameraTargetProxy::MoveTo, {"time", "animationCurve"})
      .Method("MoveToWithZ", &CameraTargetProxy::MoveToWithZ, {"time", "animationCurve"})
      .Method("MoveToWithZoomNoRotation", &CameraTargetProxy::MoveToWithZoomNoRotation,
              {"time", "animationCurve", "zoomLevel"})
      .Method("MoveToWithZoom", &CameraTargetProxy::MoveToWithZoom, {"time", "animationCurve", "zoomLevel"});

  types.Register<SoundbankMap>();
  types.Register<SceneAudio>().Method("StopLevelAudio", &SceneAudio::StopLevelAudio);
  // The link and the map are assets, not components. A map holds references to its links, so both
  // types are entered.
  types.Register<AudioEventLink>();
  types.Register<AudioEventLinkMap>();
  types.Register<PanningObjectAudio>();
  // Only the button action is entered by name. SetText is public as well but is called from the
  // class's own code.
  types.Register<AudioSettingTextController>().Method("InvertAudioSettings",
                                                      &AudioSettingTextController::InvertAudioSettings);
  // The description of this node in AudioNodes.h lists no base class, so its tie to TaskNode is
  // stated here. The same holds for the three nodes below, and a new audio node described in that
  // way needs the Base call too.
  types.Register<GameLogic::AudioEventNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::AudioEventOnObjectNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::AudioEventLinkNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::SetGlobalReverb>().Base<GameLogic::TaskNode>();

  types.Register<MaterialBlendService>();
  types.Register<LeafGrowthBehaviour>();
  // StartFade takes both ends of the fade and its time, while the two FadeTo methods take the time
  // alone, the end being part of their name.
  types.Register<AlphaFader>()
      .Method("Show", &AlphaFader::Show)
      .Method("Hide", &AlphaFader::Hide)
      .Method("StartFade", &AlphaFader::StartFade, {"from", "to", "time"})
      .Method("FadeToOpaque", &AlphaFader::FadeToOpaque, {"time"})
      .Method("FadeToTransparent", &AlphaFader::FadeToTransparent, {"time"});
  types.Register<MaterialBlendByMover>();
  types.Register<MaterialBlendByRotator>();
  types.Register<NightAndDayMaterialBlender>().Method("SetTime", &NightAndDayMaterialBlender::SetTime, {"time"});
  // This controller, like MaterialCopies, ShaderWobbleTransform, GyroCubemapRotate,
  // NSidedEndingColorSet and WaterSection further down, has no include of its own name above.
  // Before dropping an include that seems to serve no entry, check which other types it declares.
  types.Register<NightAndDayController>();

  types.Register<MaterialCopies>();
  types.Register<MaterialInstantiator>();
  types.Register<ShaderClippingPlane>();
  types.Register<ShaderFogCenter>();
  types.Register<ShaderOffsetPosition>();
  types.Register<ShaderWobbleTransform>();
  types.Register<ImpossibleDoorUpdater>();
  types.Register<VariableDistanceShaderParameter>();
  types.Register<MaterialLocalIlluminationFrame>();
  types.Register<GyroCubemapRotate>();
  types.Register<SetRenderQueue>().Method("SetQueue", &SetRenderQueue::SetQueue, {"newQueue"});
  types.Register<MaterialHider>().Method("Show", &MaterialHider::Show).Method("Hide", &MaterialHider::Hide);
  // Entered without parameter names, unlike the StartFade of AlphaFader, which has three. The two
  // share only the name.
  types.Register<ColorFader>().Method("StartFade", &ColorFader::StartFade);
  types.Register<DoortemAnimateTint>().Method("Activate", &DoortemAnimateTint::Activate);
  // GoToRadius takes its curve first and its duration last, the reverse of the camera moves, where
  // the time comes before the curve.
  types.Register<MaskAnimator>()
      .Method("SetRadius", &MaskAnimator::SetRadius, {"r"})
      .Method("GoToRadius", &MaskAnimator::GoToRadius, {"curve", "destRadius", "duration"});
  types.Register<NSidedEndingColorSet>().Method("Preview", &NSidedEndingColorSet::Preview);
  types.Register<NSidedEndingMaterialController>();

  types.Register<WaterSource>()
      .Method("StartWaterfall", &WaterSource::StartWaterfall)
      .Method("StopWaterfall", &WaterSource::StopWaterfall)
      .Method("StopWater", &WaterSource::StopWater);
  // A blocker is a logic sensor, so its base comes from the GameLogic namespace and not from the
  // water types.
  types.Register<WaterBlocker>().Base<GameLogic::Sensor>();
  types.Register<WaterSection>()
      .Method("StartFlow", &WaterSection::StartFlow)
      .Method("StopFlow", &WaterSection::StopFlow)
      .Method("BeginFilled", &WaterSection::BeginFilled)
      .Method("BeginEmpty", &WaterSection::BeginEmpty)
      .Method("IsEmpty", &WaterSection::IsEmpty);
  // WaterSection, the base named here, is entered just above. Only the method that the waterfall
  // adds, ScaleHeight, is listed on this line.
  types.Register<WaterFall>().Base<WaterSection>().Method("ScaleHeight", &WaterFall::ScaleHeight, {"h"});
  // IsPondFilled and PondIsFilled are two separate methods of the class under two separate names.
  // Neither entry is a duplicate of the other, so keep both.
  types.Register<WaterLevel>()
      .Method("IsWaterEmpty", &WaterLevel::IsWaterEmpty)
      .Method("IsPondFilled", &WaterLevel::IsPondFilled)
      .Method("PondIsFilled", &WaterLevel::PondIsFilled);
  types.Register<WaterPlaneGenerator>().Method("Generate", &WaterPlaneGenerator::Generate);
  types.Register<DripWaterController>()
      .Method("EnableWater", &DripWaterController::EnableWater)
      .Method("DisableWater", &DripWaterController::DisableWater);
}

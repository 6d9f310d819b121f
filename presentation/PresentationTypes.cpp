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
#include "presentation/effects/MaterialBlendService.h"

void RegisterPresentationTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CameraService>();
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
  types.Register<CameraTargetProxy>()
      .Method("MoveTo", &CameraTargetProxy::MoveTo, {"time", "animationCurve"})
      .Method("MoveToWithZ", &CameraTargetProxy::MoveToWithZ, {"time", "animationCurve"})
      .Method("MoveToWithZoomNoRotation", &CameraTargetProxy::MoveToWithZoomNoRotation,
              {"time", "animationCurve", "zoomLevel"})
      .Method("MoveToWithZoom", &CameraTargetProxy::MoveToWithZoom, {"time", "animationCurve", "zoomLevel"});

  types.Register<SoundbankMap>();
  types.Register<SceneAudio>().Method("StopLevelAudio", &SceneAudio::StopLevelAudio);
  types.Register<AudioEventLink>();
  types.Register<AudioEventLinkMap>();
  types.Register<PanningObjectAudio>();
  types.Register<AudioSettingTextController>().Method("InvertAudioSettings",
                                                      &AudioSettingTextController::InvertAudioSettings);
  types.Register<GameLogic::AudioEventNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::AudioEventOnObjectNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::AudioEventLinkNode>().Base<GameLogic::TaskNode>();
  types.Register<GameLogic::SetGlobalReverb>().Base<GameLogic::TaskNode>();

  types.Register<MaterialBlendService>();
  types.Register<LeafGrowthBehaviour>();
  types.Register<AlphaFader>()
      .Method("Show", &AlphaFader::Show)
      .Method("Hide", &AlphaFader::Hide)
      .Method("StartFade", &AlphaFader::StartFade, {"from", "to", "time"});
}

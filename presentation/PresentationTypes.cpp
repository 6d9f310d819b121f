#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "presentation/audio/AudioEventLinkMap.h"
#include "presentation/audio/AudioNodes.h"
#include "presentation/audio/AudioSettingTextController.h"
#include "presentation/audio/PanningObjectAudio.h"
#include "presentation/audio/SceneAudio.h"
#include "presentation/audio/SoundbankMap.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/effects/AlphaFader.h"
#include "presentation/effects/MaterialBlendService.h"

void RegisterPresentationTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CameraService>();
  types.Register<CameraController>();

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
  types.Register<AlphaFader>()
      .Method("Show", &AlphaFader::Show)
      .Method("Hide", &AlphaFader::Hide)
      .Method("StartFade", &AlphaFader::StartFade, {"from", "to", "time"});
}

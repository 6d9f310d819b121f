#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "presentation/audio/SceneAudio.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/effects/AlphaFader.h"
#include "presentation/effects/MaterialBlendService.h"

void RegisterPresentationTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<CameraService>();
  types.Register<CameraController>();
  types.Register<SceneAudio>();
  types.Register<MaterialBlendService>();
  types.Register<AlphaFader>()
      .Method("Show", &AlphaFader::Show)
      .Method("Hide", &AlphaFader::Hide)
      .Method("StartFade", &AlphaFader::StartFade, {"from", "to", "time"});
}

#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/menus/PauseMenuController.h"
#include "frontend/text/GameTextService.h"
#include "frontend/text/TextFader.h"
#include "frontend/ui/UIService.h"

void RegisterFrontendTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<UIService>()
      .Method("EnableInput", &UIService::EnableInput)
      .Method("DisableInput", &UIService::DisableInput)
      .Method("ShowOfflineUI", &UIService::ShowOfflineUI)
      .Method("ShowMultiAccountUI", &UIService::ShowMultiAccountUI);
  types.Register<PauseMenuController>();
  types.Register<TextFader>().Method("StartFade", &TextFader::StartFade);
  types.Register<GameTextService>();
  types.Register<MandalaController>();
}

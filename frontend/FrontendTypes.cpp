/*
 * Enters the frontend's component types in the shared TypeRegistry, together with the operations
 * that can be called on them by name. RegisterFrontendTypes works down the list type by type,
 * chaining Method calls onto what Register returns, and finishes with the level select types. The
 * quoted names matter beyond this code: a stored interface listener holds its operation as a
 * string and is matched by name and argument count. Renaming a C++ method therefore does not
 * rename the operation, and changing a quoted string cuts off data that still uses the old one.
 */
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "frontend/levelselect/LevelSelectTypes.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSymbol.h"
#include "frontend/menus/PauseMenuController.h"
#include "frontend/text/GameText.h"
#include "frontend/text/GameTextCollection.h"
#include "frontend/text/GameTextService.h"
#include "frontend/text/LogoSelector.h"
#include "frontend/text/LogoWriteOnController.h"
#include "frontend/text/SceneTexts.h"
#include "frontend/text/StarTextSelector.h"
#include "frontend/text/TextFader.h"
#include "frontend/ui/CobblemoorLogic.h"
#include "frontend/ui/ContinueButtonController.h"
#include "frontend/ui/CrossSellCanvasLogic.h"
#include "frontend/ui/SetPlatformIcon.h"
#include "frontend/ui/BackButtonHandler.h"
#include "frontend/ui/CanvasMesh.h"
#include "frontend/ui/SafeAreaFitters.h"
#include "frontend/ui/SetUIPositionFromSceneObject.h"
#include "frontend/ui/UILinePointContainer.h"
#include "frontend/ui/UIService.h"

void RegisterFrontendTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  // Kept in a variable so that the developer block below can add to the same registration.
  auto ui = types.Register<UIService>();
  // The strings in braces name the method's parameters, three of them for RunFade. A stored
  // interface listener passes at most one value, so RunFade needs a caller that builds the whole
  // argument list.
  ui.Method("DisableInput", &UIService::DisableInput)
                .Method("EnableInput", &UIService::EnableInput)
                .Method("SetOverlayColor", &UIService::SetOverlayColor, {"color"})
                .Method("RunFade", &UIService::RunFade, {"startColor", "endColor", "fadeTime"})
                .Method("HideLevelCompleteAndGoCaptureUI", &UIService::HideLevelCompleteAndGoCaptureUI)
                .Method("HideLevelCompleteAndShowMandala", &UIService::HideLevelCompleteAndShowMandala)
                .Method("HideLevelCompleteAndShowShare", &UIService::HideLevelCompleteAndShowShare)
                .Method("ShowCameraCaptureUIFromLevelComplete", &UIService::ShowCameraCaptureUIFromLevelComplete)
                .Method("ShowMandalaUIFromLevelComplete", &UIService::ShowMandalaUIFromLevelComplete)
                .Method("HideManadalaButton", &UIService::HideManadalaButton)
                .Method("ShowOfflineUI", &UIService::ShowOfflineUI)
                .Method("ShowMultiAccountUI", &UIService::ShowMultiAccountUI)
                .Method("MultiAccount", &UIService::MultiAccount)
                .Method("HideMultiAccountUI", &UIService::HideMultiAccountUI)
                .Method("HideInstructionPanel", &UIService::HideInstructionPanel)
                .Method("LogoutGame", &UIService::LogoutGame);
#ifdef BRISEL_DEVELOPER
  // Registered in builds that define BRISEL_DEVELOPER. Elsewhere neither method is mentioned here,
  // so a listener that names Test or TestLogout finds no such operation on this type through this
  // registration.
  ui.Method("Test", &UIService::Test).Method("TestLogout", &UIService::TestLogout);
#endif
  // A bare Register enters the type without adding an operation that can be called by name.
  types.Register<BackButtonHandler>();
  // This type and the next both offer UpdateSafeArea. Operations belong to their type, so the
  // names do not clash, and a message sent to an object that carries both components runs both.
  types.Register<SetCanvasBounds>().Method("UpdateSafeArea", &SetCanvasBounds::UpdateSafeArea);
  types.Register<SetYOffsetFromSafeArea>().Method("UpdateSafeArea", &SetYOffsetFromSafeArea::UpdateSafeArea);
  types.Register<SetUIPositionFromSceneObject>();
  types.Register<UILinePointContainer>().Method("DistributeButtonsVertically",
                                                &UILinePointContainer::DistributeButtonsVertically);
  // Records UIGraphic as the base in the registry. The canvas walk finds graphics by dynamic_cast,
  // which depends on the C++ inheritance and not on this entry.
  types.Register<CanvasMesh>().Base<UIGraphic>();
  types.Register<PauseMenuController>();
  // StartFade is overloaded, so each cast picks one version; without it the compiler could not
  // tell which member is meant. Both share one name and are told apart by argument count: no
  // argument runs the first, one argument the second.
  types.Register<TextFader>()
      .Method("StartFade", static_cast<void (TextFader::*)()>(&TextFader::StartFade))
      .Method("StartFade", static_cast<void (TextFader::*)(const Color&)>(&TextFader::StartFade), {"toColour"})
      .Method("UpdateColor", &TextFader::UpdateColor);
  types.Register<GameTextService>().Method("SetDefaultLanguage", &GameTextService::SetDefaultLanguage);
  types.Register<GameTextCollection>();
  // The cast selects the UpdateDisplayText that takes no parameters, so that is the form this name
  // reaches.
  types.Register<GameText>()
      .Method("UpdateDisplayText", static_cast<void (GameText::*)()>(&GameText::UpdateDisplayText))
      .Method("UpdateTextUI", &GameText::UpdateTextUI)
      .Method("UpdateTextMesh", &GameText::UpdateTextMesh)
      .Method("RefreshTextEditor", &GameText::RefreshTextEditor);
  // ChangeLanguage expects one value, so a stored listener for it must use the event's own value
  // or a fixed one; UICallArgument::None would send nothing and fail to match.
  types.Register<StarTextSelector>()
      .Method("ChangeLanguage", &StarTextSelector::ChangeLanguage, {"choice"})
      .Method("BoldCurrentLanguage", &StarTextSelector::BoldCurrentLanguage)
      .Method("UpdateGameTexts", &StarTextSelector::UpdateGameTexts);
  types.Register<LogoSelector>()
      .Method("DisableAllLogos", &LogoSelector::DisableAllLogos)
      .Method("EnableCorrectLogo", &LogoSelector::EnableCorrectLogo);
  types.Register<LogoWriteOnController>()
      .Method("WriteOn", &LogoWriteOnController::WriteOn)
      .Method("AnimateLogo", &LogoWriteOnController::AnimateLogo)
      .Method("AnimateText", &LogoWriteOnController::AnimateText);
  types.Register<SceneLoadingText>();
  types.Register<SceneNameToText>().Method("BackToLevelSelect", &SceneNameToText::BackToLevelSelect);
  types.Register<BundleVersionText>();
  // Registered with one parameter, while DemoEndController below registers the same name without
  // any. A listener moved from one to the other needs its argument setting changed as well.
  types.Register<ContinueButtonController>().Method("OnContinueButton", &ContinueButtonController::OnContinueButton,
                                                    {"audioEvent"});
  types.Register<DemoEndController>().Method("OnContinueButton", &DemoEndController::OnContinueButton);
  types.Register<CobblemoorLogic>();
  auto crossSell = types.Register<CrossSellCanvasLogic>();
  // FadeInMenu names a parameter and FadeOutMenu does not, so listeners for the two differ in what
  // they must pass.
  crossSell.Method("FadeInMenu", &CrossSellCanvasLogic::FadeInMenu, {"playAudio"})
      .Method("FadeOutMenu", &CrossSellCanvasLogic::FadeOutMenu)
      .Method("PlayAudioLayerDown", &CrossSellCanvasLogic::PlayAudioLayerDown)
      .Method("PlayAudioLayerUp", &CrossSellCanvasLogic::PlayAudioLayerUp);
  types.Register<SetPlatformIcon>();
  // PlayMandala and ScaleMandala name four parameters and DrawOn three, more than a stored
  // interface listener can send. SetPenScale and SetShowMandala name one each, which fits a
  // listener passing a single value.
  types.Register<MandalaController>()
      .Method("EndScene", &MandalaController::EndScene)
      .Method("StartPulse", &MandalaController::StartPulse)
      .Method("StopPulse", &MandalaController::StopPulse)
      .Method("UpdateLinesAndFollowers", &MandalaController::UpdateLinesAndFollowers)
      .Method("ThreeDimensionaliseMandala", &MandalaController::ThreeDimensionaliseMandala)
      .Method("NormaliseMandalaSizeBasedOnVisiblePoints", &MandalaController::NormaliseMandalaSizeBasedOnVisiblePoints)
      .Method("ScaleMandala", &MandalaController::ScaleMandala, {"startScale", "targetScale", "duration", "scaleCurve"})
      .Method("SetPenScale", &MandalaController::SetPenScale, {"newScale"})
      .Method("PlayMandala", &MandalaController::PlayMandala, {"normalisedStart", "speed", "loopMode", "waitToFinish"})
      .Method("DrawOn", &MandalaController::DrawOn, {"time", "fromMaxDistance", "scaleWithNormalisedDistance"})
      .Method("ShowMandala", &MandalaController::ShowMandala)
      .Method("HideMandala", &MandalaController::HideMandala)
      .Method("SetShowMandala", &MandalaController::SetShowMandala, {"value"});
  types.Register<MandalaLayout>();
  types.Register<MandalaFollower>();
  types.Register<MandalaPen>();
  types.Register<MandalaSymbol>();
  // Level select keeps its own list; calling it here lets one call to RegisterFrontendTypes cover
  // both.
  RegisterLevelSelectTypes();
}

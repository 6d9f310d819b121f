/*
 * Three small text components that do their work once, in Start. The loading text hands its label
 * to a TextFader, the scene name also feeds the saved progress, and the version text serves either
 * kind of label.
 */
#include "frontend/text/SceneTexts.h"

#include "core/data/GamePersistentData.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LoadingScene.h"
#include "core/startup/BuildInfo.h"
#include "engine/content/SceneManager.h"

void SceneLoadingText::Start() {
  TextFader* fader = textFader.get();
  if (fader == nullptr) return;
  if (!LoadingScene::textEnabled) {
    fader->gameObject()->SetActive(false);
    return;
  }
  // The fader's own Start may not have run yet, so its uiText can still be unset.
  UIText* label = fader->uiText != nullptr ? fader->uiText.get() : fader->GetComponent<UIText>();
  if (label == nullptr) return;
  Color opaque = label->color;
  // Without a mesh, StartFade takes the label's present colour as its starting point, so the alpha
  // has to be full before the call.
  opaque.a = 1.0f;
  label->color = opaque;
  Color clear = opaque;
  clear.a = 0.0f;
  fader->StartFade(clear);
}

void SceneNameToText::Start() {
  Scene* active = SceneManager::GetActiveScene();
  if (active == nullptr) return;
  // The game flow's own rule: the front end is never the last played level.
  const GameFlowService* flow = GameFlowService::Instance();
  // With no flow service there is no front end path to compare, and the scene is recorded.
  if (flow == nullptr || active->path() != flow->GetFrontEndScenePath())
    GamePersistentData::SetLevelAsLastPlayed(active->name());
  if (auto* label = GetComponent<UIText>()) label->text = active->name();
}

void SceneNameToText::BackToLevelSelect() {
  if (GameFlowService* flow = GameFlowService::Instance()) flow->EndCurrentScene();
}

void BundleVersionText::Start() {
  const Keelset::VersionInfo* info = Keelset::VersionInfo::Current();
  const std::string version = info != nullptr ? info->version : std::string();
  if (auto* label = GetComponent<UIText>()) label->text = version;
  if (auto* mesh = GetComponent<TextMesh>()) mesh->text = version;
}

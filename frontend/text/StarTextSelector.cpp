/*
 * Lets the player pick one of three simplified Chinese narrators and marks the pick. A choice goes
 * to GameTextService, then to the stored settings, then to the images; the labels on screen change
 * only when UpdateGameTexts or UpdateSceneGameTexts is called afterwards.
 */
#include "frontend/text/StarTextSelector.h"

#include "engine/content/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "frontend/text/GameText.h"
#include "frontend/text/GameTextService.h"
#include "presentation/audio/AudioEventManager.h"

void StarTextSelector::Start() {
  // BoldCurrentLanguage walks this map, so before Start has filled it there is nothing to colour.
  starLanguages = {{TextLanguage::ChineseSimplified, imageClassic},
                   {TextLanguage::ChineseStarWexa, imageWexa},
                   {TextLanguage::ChineseStarJirn, imageJirn}};
  BoldCurrentLanguage();
}

void StarTextSelector::BoldCurrentLanguage() {
  for (auto& [language, image] : starLanguages) {
    if (image == nullptr) continue;
    // In a language outside the map, such as English, all three images turn clear.
    image->color = language == GameTextService::currentLanguage ? Color(0.0f, 0.0f, 0.0f, 128.0f / 255.0f)
                                                                 : Color::clear;
  }
}

void StarTextSelector::ChangeLanguage(int choice) {
  AudioEventManager::PostEvent(EVENT_LAYER_DOWN);
  TextLanguage language = TextLanguage::ChineseSimplified;
  if (choice == 1) language = TextLanguage::ChineseStarWexa;
  if (choice == 2) language = TextLanguage::ChineseStarJirn;
  // Without the service the static language is set directly, as BoldCurrentLanguage below reads
  // it.
  if (GameTextService* service = GameTextService::Instance())
    service->ForceLanguage(language);
  else
    GameTextService::currentLanguage = language;
  // Saved as the enumerator's number: choice 2 stores 19.
  StoredSettings::SetInt(GameTextService::FORCE_LANGUAGE, static_cast<int>(language));
  BoldCurrentLanguage();
}

void StarTextSelector::UpdateGameTexts() { UpdateSceneGameTexts(); }

void StarTextSelector::UpdateSceneGameTexts() {
  Scene* scene = SceneManager::GetActiveScene();
  if (scene == nullptr) return;
  for (GameObject* root : scene->GetRootGameObjects()) {
    for (GameText* label : root->GetComponentsInChildren<GameText>(true)) {
      label->RefreshTextData();
      label->UpdateDisplayText();
    }
  }
}

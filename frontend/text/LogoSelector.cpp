/*
 * Shows the logo that matches the current text language and hides the others.
 */
#include "frontend/text/LogoSelector.h"

#include "frontend/text/GameTextService.h"

void LogoSelector::OnEnable() {
  DisableAllLogos();
  if (enableCorrectLogoOnStartup) EnableCorrectLogo();
}

void LogoSelector::DisableAllLogos() {
  for (GameObject* logo : {english_logo.get(), simplifiedChinese_logo.get(), traditionalChinese_logo.get()})
    if (logo != nullptr) logo->SetActive(false);
}

void LogoSelector::EnableCorrectLogo() {
  // Read from the static member, so this needs no service instance.
  const TextLanguage language = GameTextService::currentLanguage;
  // English is the fallback for every language without a logo of its own, such as French.
  GameObject* logo = english_logo.get();
  if (IsSimplifiedChinese(language)) logo = simplifiedChinese_logo.get();
  if (language == TextLanguage::ChineseTraditional) logo = traditionalChinese_logo.get();
  if (logo != nullptr) logo->SetActive(true);
}

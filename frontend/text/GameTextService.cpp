/*
 * Chooses the text language, loads its collection and answers text, font and bolding queries from
 * it. Awake registers the instance and loads the start language, and ForceLanguage switches later;
 * both end in LoadCurrentLanguage, which replaces the collection. When none could be loaded, the
 * queries fall back to the id, to no font and to currentLanguage.
 */
#include "frontend/text/GameTextService.h"

#include <algorithm>
#include <filesystem>

#include "core/logging/D.h"
#include "engine/content/Assets.h"
#include "engine/storage/StoredSettings.h"

namespace {
constexpr const char* kCategory = "Localisation";
}

void GameTextService::Awake() {
  _instance = this;
  SetDefaultLanguage();
}

void GameTextService::OnDestroy() {
  _supportedLanguages.clear();
  // Cleared only when it still points here, so destroying an older service does not unregister a
  // newer one.
  if (_instance.get() == this) _instance = nullptr;
}

std::string GameTextService::GetText(const std::string& id) const {
  if (const GameTextCollection* collection = _currentTextCollection.get()) return collection->GetText(id);
  // Tokens are still replaced, so the label shows the same id a collection without that entry
  // would return.
  return GameTextCollection::ParseId(id);
}

Font* GameTextService::GetFont(GameTextCollection::FontType fontType) const {
  if (const GameTextCollection* collection = _currentTextCollection.get()) return collection->GetFont(fontType);
  return nullptr;
}

bool GameTextService::AllowBolding() const {
  const GameTextCollection* collection = _currentTextCollection.get();
  // The loaded collection decides, because its language is the one the labels are drawn in;
  // currentLanguage is static and public and can be changed without a load.
  const TextLanguage language = collection != nullptr ? collection->language : currentLanguage;
  return std::find(nonBoldingLanguages.begin(), nonBoldingLanguages.end(), language) == nonBoldingLanguages.end();
}

void GameTextService::SetDefaultLanguage() {
  // Called for its side effect of filling the supported languages; the answer is not used.
  GetDeviceLanguage();
  currentLanguage = TextLanguage::ChineseSimplified;
  // -1 stands for no stored choice, so it falls through to the default without a warning.
  const int stored = StoredSettings::GetInt(FORCE_LANGUAGE, -1);
  if (stored != -1) {
    // The stored number names the collection's path, so only a language of the enumeration is taken.
    if (const auto language = TextLanguageFromInt(stored))
      currentLanguage = *language;
    else
      D::Warn(kCategory, "Ignoring the stored language", stored, "outside the languages; using",
              TextLanguageName(currentLanguage));
  }
  // Comes last because it loads whatever currentLanguage holds by then.
  LoadCurrentLanguage();
}

TextLanguage GameTextService::GetDeviceLanguage() {
  supportedLanguages();
  return TextLanguage::ChineseSimplified;
}

void GameTextService::ForceLanguage(TextLanguage language) {
  currentLanguage = language;
  LoadCurrentLanguage();
}

void GameTextService::LoadCurrentLanguage() {
  // Assigned even when loading fails, so texts of the previous language are not kept under the new
  // one.
  _currentTextCollection = LoadTextForLanguage(currentLanguage);
  if (_currentTextCollection == nullptr)
    D::Warn(kCategory, "No text collection for", TextLanguageName(currentLanguage),
            "; labels show their text ids and keep their fonts");
}

const std::vector<std::pair<SystemLanguage, TextLanguage>>& GameTextService::supportedLanguages() {
  // Built on first use and again after OnDestroy has emptied it. The order matters to the language
  // panel, so a new language moves the buttons behind it.
  if (_supportedLanguages.empty()) {
    _supportedLanguages = {
        {SystemLanguage::English, TextLanguage::English},
        {SystemLanguage::Spanish, TextLanguage::Spanish},
        {SystemLanguage::ChineseSimplified, TextLanguage::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, TextLanguage::ChineseTraditional},
        {SystemLanguage::Dutch, TextLanguage::Dutch},
        {SystemLanguage::French, TextLanguage::French},
        {SystemLanguage::German, TextLanguage::German},
        {SystemLanguage::Italian, TextLanguage::Italian},
        {SystemLanguage::Korean, TextLanguage::Korean},
        {SystemLanguage::Japanese, TextLanguage::Japanese},
        {SystemLanguage::Russian, TextLanguage::Russian},
        {SystemLanguage::Portuguese, TextLanguage::IberianPortuguese},
        {SystemLanguage::Swedish, TextLanguage::Swedish},
        {SystemLanguage::Turkish, TextLanguage::Turkish},
        {SystemLanguage::Thai, TextLanguage::Thai},
    };
  }
  return _supportedLanguages;
}

std::string GameTextService::CollectionPath(TextLanguage language) {
  // The cast is needed where the path character type is wide, as on Windows; the separator is
  // plain ASCII there too, so nothing is lost.
  return std::string(GAME_TEXT_FOLDER) + static_cast<char>(std::filesystem::path::preferred_separator) +
         TextLanguageName(language);
}

GameTextCollection* GameTextService::LoadTextForLanguage(TextLanguage language) {
  // A language without a collection is told once by the caller, not as a missing file.
  const std::string path = CollectionPath(language);
  if (!Assets::Exists(path)) return nullptr;
  auto* collection = Assets::Load<GameTextCollection>(path);
  // A collection filed under the wrong name is refused, so a loaded collection matches the
  // language asked for.
  if (collection == nullptr || collection->language != language) return nullptr;
  return collection;
}

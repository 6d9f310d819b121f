#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/Prelude.h"
#include "engine/core/SystemLanguage.h"
#include "frontend/text/GameTextCollection.h"
#include "frontend/text/TextLanguage.h"

// The text service on the kept global object: the current language, its text collection, the stored
// language choice and which languages never show bold. Keeps its own static instance.
class GameTextService : public Component {
 public:
  static constexpr const char* GAME_TEXT_FOLDER = "GameText";
  static constexpr const char* FORCE_LANGUAGE = "FORCE_LANGUAGE";

  // Survives scene loads; set by the start language and by ForceLanguage.
  static inline TextLanguage currentLanguage = TextLanguage::ChineseSimplified;

  std::vector<TextLanguage> nonBoldingLanguages;

  static GameTextService* Instance() { return _instance.get(); }

  void Awake() override;
  void OnDestroy() override;

  // The current collection's text of the id; the id itself (after its tokens) when there is no collection.
  std::string GetText(const std::string& id) const;
  // None when there is no collection or it has no font of the role.
  Font* GetFont(GameTextCollection::FontType fontType) const;
  bool AllowBolding() const;

  // Simplified Chinese, unless a valid language is stored under "FORCE_LANGUAGE"; loads its collection.
  void SetDefaultLanguage();
  // This edition answers simplified Chinese whatever the device is set to.
  TextLanguage GetDeviceLanguage();
  // Sets and loads the language; neither stores the choice nor refreshes labels.
  void ForceLanguage(TextLanguage language);

  // The device languages the game offers, in the order of the language panel's buttons.
  const std::vector<std::pair<SystemLanguage, TextLanguage>>& supportedLanguages();

  // "GameText/<language name>", when it exists and holds that language.
  static GameTextCollection* LoadTextForLanguage(TextLanguage language);
  static std::string CollectionPath(TextLanguage language);

  const GameTextCollection* currentTextCollection() const { return _currentTextCollection.get(); }

 private:
  void LoadCurrentLanguage();

  static inline Ref<GameTextService> _instance;
  Ref<GameTextCollection> _currentTextCollection;
  std::vector<std::pair<SystemLanguage, TextLanguage>> _supportedLanguages;
};
BOOST_DESCRIBE_STRUCT(GameTextService, (), (nonBoldingLanguages))

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/storage/StoredSettings.h"
#include "frontend/text/GameTextCollection.h"
#include "frontend/text/GameTextService.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace text_test {

// An empty data root and collections made in code; the service is added by the test.
class TextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    font = static_cast<engine::Font*>(engine::Assets::Add("Fonts/Body", std::make_unique<engine::Font>()));
    titleFont = static_cast<engine::Font*>(engine::Assets::Add("Fonts/Title", std::make_unique<engine::Font>()));
  }

  // A collection found where the service looks for `language` (holding `holds`, normally the same).
  GameTextCollection* AddCollection(TextLanguage language, std::vector<GameTextContent> texts,
                                    std::optional<TextLanguage> holds = std::nullopt) {
    auto collection = std::make_unique<GameTextCollection>();
    collection->language = holds.value_or(language);
    collection->textContents = std::move(texts);
    collection->fontTypes = {{GameTextCollection::FontType::NormalFont, font},
                             {GameTextCollection::FontType::TitleRegular, titleFont}};
    return static_cast<GameTextCollection*>(
        engine::Assets::Add(GameTextService::CollectionPath(language), std::move(collection)));
  }
  GameTextService* AddService() {
    auto* service = Make("GlobalComponents")->AddComponent<GameTextService>();
    service->nonBoldingLanguages = {TextLanguage::ChineseSimplified, TextLanguage::ChineseTraditional,
                                    TextLanguage::Japanese};
    return service;
  }

  TempDataRoot data;
  engine::Font* font = nullptr;
  engine::Font* titleFont = nullptr;
};

}  // namespace text_test

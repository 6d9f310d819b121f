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
#include "support/TestScene.h"
#include "support/TempDataRoot.h"

namespace text_test {

// An empty data root, two fonts and collections made in code, for the text fixtures to own; the service
// is added by the test.
struct TextKit {
  void Build(TestScene& on) {
    scene = &on;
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
    auto* service = scene->Make("GlobalComponents")->AddComponent<GameTextService>();
    service->nonBoldingLanguages = {TextLanguage::ChineseSimplified, TextLanguage::ChineseTraditional,
                                    TextLanguage::Japanese};
    return service;
  }

  TestScene* scene = nullptr;
  TempDataRoot data;
  engine::Font* font = nullptr;
  engine::Font* titleFont = nullptr;
};

// A text test that needs nothing beyond the kit.
class TextTest : public EngineTest {
 protected:
  void SetUp() override { text.Build(world); }

  TextKit text;
};

}  // namespace text_test

/*
 * These tests drive GameTextService, which picks a language and hands out texts and fonts, and the
 * GameTextCollection it reads them from. The fixture files collections under the asset paths the
 * service looks in, and each test that needs the service adds it afterwards, because the language
 * is chosen as the service is added. The current language is a static member and the forced
 * language sits in StoredSettings, so both outlive a single service object. The last test works on
 * a bare collection and needs no service, only an active scene and a game flow for the level name.
 */
#include "frontend/text/GameTextService.h"

#include "core/flow/GameFlowService.h"
#include "engine/core/Log.h"
#include "frontend/text/TextTestSupport.h"

namespace {

using namespace text_test;
using FontType = GameTextCollection::FontType;

class GameTextServiceTest : public EngineTest {
 protected:
  text_test::TextKit text;
  void SetUp() override {
    text.Build(world);
    // The three collections must be filed before a test calls AddService. The service itself is
    // left out here so that a test can first write the setting it starts from.
    text.AddCollection(TextLanguage::ChineseSimplified, {{"continue", "继续"}});
    text.AddCollection(TextLanguage::ChineseTraditional, {{"continue", "繼續"}});
    text.AddCollection(TextLanguage::English, {{"continue", "Continue"}});
  }
};

TEST_F(GameTextServiceTest, TheStartLanguageIsSimplifiedChineseUnlessAValidLanguageIsStored) {
  struct Case {
    int stored;  // -1: nothing stored
    TextLanguage expected;
    const char* text;
    bool warned;
  };
  // The stored number is the enumerator's value: 0 gives English and 6 gives traditional Chinese.
  // Since -1 marks "nothing stored" in this table, the negative case uses -7.
  for (const Case c : {Case{-1, TextLanguage::ChineseSimplified, "继续", false},
                       Case{6, TextLanguage::ChineseTraditional, "繼續", false},
                       Case{0, TextLanguage::English, "Continue", false},
                       // Outside the enumeration: never a path, the default instead.
                       Case{20, TextLanguage::ChineseSimplified, "继续", true},
                       Case{-7, TextLanguage::ChineseSimplified, "继续", true},
                       Case{1 << 30, TextLanguage::ChineseSimplified, "继续", true}}) {
    // Clears what the case before stored, so that each case starts from its own setting alone.
    StoredSettings::DeleteAll();
    // This has to come before AddService. The checks below run without a frame in between, so the
    // setting has already taken effect when AddService returns.
    if (c.stored != -1) StoredSettings::SetInt(GameTextService::FORCE_LANGUAGE, c.stored);
    LogCapture log;
    GameTextService* service = text.AddService();
    EXPECT_EQ(GameTextService::Instance(), service);
    EXPECT_EQ(GameTextService::currentLanguage, c.expected) << c.stored;
    EXPECT_EQ(service->GetText("continue"), c.text) << c.stored;
    EXPECT_EQ(log.Count(LogLevel::Warning, "stored language"), c.warned ? 1u : 0u) << log.Dump();
    // A path built from the raw number would show up in the log as "GameText/20" or "GameText/-7".
    EXPECT_FALSE(log.Contains("GameText/2")) << log.Dump();
    EXPECT_FALSE(log.Contains("GameText/-")) << log.Dump();
    // The service has to go before the next case adds its own, and Instance() must fall back to
    // null with it.
    DestroyImmediate(service->gameObject());
    EXPECT_EQ(GameTextService::Instance(), nullptr);
  }
}

TEST_F(GameTextServiceTest, ACollectionLoadsFromItsLanguagesPathOnlyWhenItHoldsThatLanguage) {
  EXPECT_EQ(GameTextService::CollectionPath(TextLanguage::ChineseTraditional), "GameText/ChineseTraditional");
  EXPECT_NE(GameTextService::LoadTextForLanguage(TextLanguage::ChineseTraditional), nullptr);
  // Files a collection under the German path that says it holds French. The path matches but the
  // language does not, so the load gives null.
  text.AddCollection(TextLanguage::German, {{"continue", "Weiter"}}, TextLanguage::French);
  EXPECT_EQ(GameTextService::LoadTextForLanguage(TextLanguage::German), nullptr);
  // Capturing starts after the mismatch, so the empty log speaks for the Korean load only: a path
  // with nothing behind it gives null without a message.
  LogCapture log;
  EXPECT_EQ(GameTextService::LoadTextForLanguage(TextLanguage::Korean), nullptr);
  EXPECT_EQ(log.entries().size(), 0u) << log.Dump();
}

TEST_F(GameTextServiceTest, WithoutACollectionLabelsShowTheirIdsAndHaveNoFontWithOneWarning) {
  GameTextService* service = text.AddService();
  // Opened after the service has started, so only messages from the forced language and the
  // lookups are counted.
  LogCapture log;
  service->ForceLanguage(TextLanguage::Japanese);
  EXPECT_EQ(GameTextService::currentLanguage, TextLanguage::Japanese);
  EXPECT_EQ(service->currentTextCollection(), nullptr);
  EXPECT_EQ(service->GetText("continue"), "continue");
  EXPECT_EQ(service->GetFont(FontType::NormalFont), nullptr);
  EXPECT_EQ(service->GetFont(FontType::TitleLight), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No text collection"), 1u) << log.Dump();
  // One text lookup and two font lookups add nothing to the single warning. Without a collection a
  // missing font is not logged, unlike a missing role inside a collection.
  EXPECT_EQ(log.entries().size(), 1u) << log.Dump();
  // Japanese is drawn without bold even with no collection to ask.
  EXPECT_FALSE(service->AllowBolding());
  // Forcing neither stores the choice.
  EXPECT_FALSE(StoredSettings::HasKey(GameTextService::FORCE_LANGUAGE));
}

TEST_F(GameTextServiceTest, FontsComeByRoleAndAMissingRoleIsLoggedAsTheLanguagesError) {
  GameTextService* service = text.AddService();
  EXPECT_EQ(service->GetFont(FontType::NormalFont), text.font);
  EXPECT_EQ(service->GetFont(FontType::TitleRegular), text.titleFont);
  LogCapture log;
  // The kit's collections carry fonts for NormalFont and TitleRegular only, so this role has no
  // entry. The result is null plus a log line that names role and language.
  EXPECT_EQ(service->GetFont(FontType::TitleDecorative), nullptr);
  EXPECT_TRUE(log.Contains("Unable to find font of type: TitleDecorative for language: ChineseSimplified"))
      << log.Dump();
  EXPECT_TRUE(log.Contains("Localisation")) << log.Dump();
}

TEST_F(GameTextServiceTest, BoldingFollowsTheCollectionsLanguageAndTheDeviceAlwaysAnswersSimplifiedChinese) {
  GameTextService* service = text.AddService();
  // The kit fills nonBoldingLanguages after the component is added, so the answer cannot be
  // settled at that earlier point. Simplified Chinese is in that list and English is not.
  EXPECT_FALSE(service->AllowBolding());
  service->ForceLanguage(TextLanguage::English);
  EXPECT_TRUE(service->AllowBolding());
  EXPECT_EQ(service->GetDeviceLanguage(), TextLanguage::ChineseSimplified);
  std::vector<TextLanguage> order;
  // The order of the list is part of what is checked, so a new or moved language has to be changed
  // here too.
  for (const auto& [device, language] : service->supportedLanguages()) order.push_back(language);
  EXPECT_EQ(order, (std::vector<TextLanguage>{
                       TextLanguage::English, TextLanguage::Spanish, TextLanguage::ChineseSimplified,
                       TextLanguage::ChineseTraditional, TextLanguage::Dutch, TextLanguage::French,
                       TextLanguage::German, TextLanguage::Italian, TextLanguage::Korean, TextLanguage::Japanese,
                       TextLanguage::Russian, TextLanguage::IberianPortuguese, TextLanguage::Swedish,
                       TextLanguage::Turkish, TextLanguage::Thai}));
  // The default button lands on simplified Chinese again once the choice is deleted.
  StoredSettings::SetInt(GameTextService::FORCE_LANGUAGE, 0);
  StoredSettings::DeleteKey(GameTextService::FORCE_LANGUAGE);
  // English is still current from the forced call above, so simplified Chinese below can only come
  // from this call.
  service->SetDefaultLanguage();
  EXPECT_EQ(GameTextService::currentLanguage, TextLanguage::ChineseSimplified);
}

// A collection's lookups: ids only are parsed, first entry wins, a missing id shows itself.
TEST_F(GameTextServiceTest, TheLevelNameTokenIsReplacedInIdsOnlyAndAMissingIdShowsTheLookedUpId) {
  GameTextCollection collection;
  EXPECT_EQ(collection.fontTypes.size(), 3u);
  collection.AddText("title_<LevelName>", "raw");
  // The same id is added twice on purpose: a lookup has to return this text and not "second".
  collection.AddText("title_Forest", "The Forest <LevelName>");
  collection.AddText("title_Forest", "second");
  collection.AddText("twice_ForestForest", "both");

  // No game flow: the token stays in the id.
  EXPECT_EQ(GameTextCollection::ParseId("title_<LevelName>"), "title_<LevelName>");
  EXPECT_EQ(collection.GetText("title_<LevelName>"), "raw");

  // From here on the token has a value: with this scene active and a GameFlowService in it,
  // "<LevelName>" becomes "Forest".
  engine::Scene* forest = runtime().CreateScene("Forest", "Scenes/Forest", 1);
  runtime().SetActiveScene(forest);
  GameObject::Create("Flow", forest)->AddComponent<GameFlowService>();
  struct Case {
    const char* id;
    const char* text;
  };
  // "title_<LevelName>" now turns into "title_Forest" before the search, so the entry "raw" is no
  // longer found through it. Both tokens of the second case are replaced, and "<LevelName" without
  // its closing bracket is no token.
  for (const Case c : {Case{"title_<LevelName>", "The Forest <LevelName>"},  // the first entry, text unparsed
                       Case{"twice_<LevelName><LevelName>", "both"},
                       Case{"missing_<LevelName>", "missing_Forest"},
                       Case{"Title_Forest", "Title_Forest"},  // case-sensitive
                       Case{"<LevelName", "<LevelName"}})
    EXPECT_EQ(collection.GetText(c.id), c.text) << c.id;
}

}  // namespace

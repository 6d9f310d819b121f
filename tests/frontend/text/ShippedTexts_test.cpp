// The texts that ship: every label id of every shipped scene resolves in English and both Chinese scripts.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/ContentTypes.h"
#include "core/levels/LevelMap.h"
#include "core/startup/BuildInfo.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "frontend/text/TextTestSupport.h"

namespace {

using namespace text_test;
namespace fs = std::filesystem;

boost::json::value ReadJson(const fs::path& file) {
  std::ifstream in(file);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration. A file that cannot be opened gives an empty string, which makes the parse below
  // throw instead of passing as an empty scene.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  boost::json::parse_options options;
  options.allow_comments = true;
  options.allow_trailing_commas = true;
  return boost::json::parse(text, {}, options);
}

// Every text id a component of the scene names, with its level's name in place of the token.
void CollectIds(const boost::json::value& value, const std::string& levelName, std::set<std::string>& ids) {
  // Walks the whole tree, whatever its shape. Strings, numbers and other plain values end the
  // recursion, as they match neither branch.
  if (const auto* object = value.if_object()) {
    const auto* type = object->if_contains("type");
    // An id counts only when it stands in the same object as one of these two type names. A new
    // component with text ids has to be added here, or its ids go unchecked.
    const bool label = type != nullptr && type->is_string() &&
                       (type->as_string() == "GameText" || type->as_string() == "AudioSettingTextController");
    for (const auto& [key, member] : *object) {
      if (label && member.is_string() && (key == "textId" || key == "textIdOn" || key == "textIdOff")) {
        std::string id(member.as_string());
        // Replaces every token; 11 is the length of "<LevelName>". With the level name "Level1",
        // "<LevelName>_title" becomes "Level1_title". Each search starts again at the front, so
        // the level name must not contain the token or the loop would not end.
        for (std::size_t at = id.find("<LevelName>"); at != std::string::npos; at = id.find("<LevelName>"))
          id.replace(at, 11, levelName);
        ids.insert(id);
      }
      // Goes on into every member, labels included, so that components nested at any depth are
      // found.
      CollectIds(member, levelName, ids);
    }
  } else if (const auto* array = value.if_array()) {
    for (const auto& element : *array) CollectIds(element, levelName, ids);
  }
}

class ShippedTextsTest : public EngineTest {
 protected:
  text_test::TextKit text;
  void SetUp() override {
    text.Build(world);
    RegisterContentTypes();
    // Points asset loading at the real content directory, so these tests read the collections that
    // ship and not ones made by the kit.
    ContentRoot::Set(BRISEL_CONTENT_DIR);
  }
};

TEST_F(ShippedTextsTest, EveryLabelOfEveryShippedSceneHasItsTextInEnglishAndBothChineseScripts) {
  const auto* levelMap = Assets::Load<LevelMap>("Levels/LevelMap");
  ASSERT_NE(levelMap, nullptr);
  std::set<std::string> ids;
  // Every entry of the directory is parsed as JSON, so a new scene is covered without a change
  // here, and a file of another kind would make the test fail.
  for (const auto& entry : fs::directory_iterator(fs::path(BRISEL_CONTENT_DIR) / "Scenes")) {
    const std::string file = entry.path().filename().string();
    // Cuts at the first dot, so a name with two extensions loses both.
    const std::string path = "Scenes/" + file.substr(0, file.find('.'));
    const SceneList* list = levelMap->GetSceneListForPath(path);
    // A scene the level map does not know uses its own file name as the level name.
    CollectIds(ReadJson(entry.path()), list != nullptr ? list->levelName() : file.substr(0, file.find('.')), ids);
  }
  // These three known ids guard the scan itself: if it found nothing, the loop over the ids below
  // would pass without checking anything.
  EXPECT_TRUE(ids.count("loading"));
  EXPECT_TRUE(ids.count("Level1_title"));
  EXPECT_TRUE(ids.count("continue"));

  LogCapture log;
  // The two star narrators have collections of their own, so each must hold the full set of ids
  // too.
  for (TextLanguage language : {TextLanguage::English, TextLanguage::ChineseSimplified,
                                TextLanguage::ChineseTraditional, TextLanguage::ChineseStarWexa,
                                TextLanguage::ChineseStarJirn}) {
    const GameTextCollection* collection = GameTextService::LoadTextForLanguage(language);
    ASSERT_NE(collection, nullptr) << TextLanguageName(language);
    std::set<std::string> held;
    for (const GameTextContent& content : collection->textContents) {
      // insert reports false for an id already held. A lookup returns the first entry, so the text
      // of a second one would never be shown.
      EXPECT_TRUE(held.insert(content.id).second) << "twice: " << content.id;
      EXPECT_FALSE(content.text.empty()) << content.id;
    }
    // The check runs one way: an id used by a scene must be in the collection, while a collection
    // may hold ids that no scene names.
    for (const std::string& id : ids) EXPECT_TRUE(held.count(id)) << TextLanguageName(language) << " lacks " << id;
    for (auto role : {GameTextCollection::FontType::TitleDecorative, GameTextCollection::FontType::TitleRegular,
                      GameTextCollection::FontType::TitleLight, GameTextCollection::FontType::NormalFont})
      EXPECT_NE(collection->GetFont(role), nullptr) << TextLanguageName(language);
  }
  // Capturing began before the loads, so problems logged while loading count here as well as those
  // from the font lookups.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Dump();
}

TEST_F(ShippedTextsTest, TheScriptsDifferWhereTheyShould) {
  const GameTextCollection* simplified = GameTextService::LoadTextForLanguage(TextLanguage::ChineseSimplified);
  const GameTextCollection* traditional = GameTextService::LoadTextForLanguage(TextLanguage::ChineseTraditional);
  const GameTextCollection* english = GameTextService::LoadTextForLanguage(TextLanguage::English);
  // All three are used without further checks below, so the test has to stop here if one is
  // missing.
  ASSERT_TRUE(simplified != nullptr && traditional != nullptr && english != nullptr);
  EXPECT_EQ(simplified->GetText("Level1_title"), "第一关 · 转角");
  EXPECT_EQ(traditional->GetText("Level1_title"), "第一關 · 轉角");
  EXPECT_EQ(english->GetText("Level1_title"), "Level 1 · The Turn");
  EXPECT_EQ(traditional->GetText("continue"), "繼續");
}

TEST_F(ShippedTextsTest, TheFrontEndsVersionLabelShowsTheBuildsVersion) {
  ASSERT_TRUE(SceneManager::LoadBuildList());
  ASSERT_TRUE(SceneManager::LoadScene("Scenes/FrontEnd"));
  // Gives the loaded scene's components time to start and write their texts before the label is
  // read.
  Frames(2);
  const Keelset::VersionInfo* info = Keelset::VersionInfo::Current();
  ASSERT_NE(info, nullptr);
  // Without this, an empty version and an empty label would match in the last check.
  EXPECT_FALSE(info->version.empty());
  const GameObject* label = GameObject::Find("Version");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<UIText>()->text, info->version);
}

}  // namespace

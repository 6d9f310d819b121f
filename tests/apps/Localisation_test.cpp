// The first level in the player's language, played by the program's headless run: the language a data folder
// starts in, the loading text fading out, and the title card's glyphs drawn in the picture.
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Text.h"
#include "frontend/text/GameTextService.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

constexpr int kTitleFrame = 240;  // the title card waits for its button

struct Seen {
  TextLanguage language = TextLanguage::English;
  std::string loadingText;
  std::vector<float> loadingAlphas;  // the loading text's alpha, frame by frame
  std::string title;
  std::string continueLabel;
  std::shared_ptr<engine::Texture2D> picture;
};

const engine::UIText* LabelOf(const char* name) {
  const engine::GameObject* go = engine::GameObject::Find(name);
  return go != nullptr ? go->GetComponent<engine::UIText>() : nullptr;
}

// Plays up to the title card from a data folder that holds `storedLanguage` (-1: a fresh folder).
Seen Play(int storedLanguage) {
  TempDataRoot data;
  if (storedLanguage != -1) {
    engine::StoredSettings::SetInt(GameTextService::FORCE_LANGUAGE, storedLanguage);
    EXPECT_TRUE(engine::StoredSettings::Save());
    engine::StoredSettings::Unload();
  }
  const Options options = HeadlessLevelOptions(data, "FirstLevel", kTitleFrame, kTitleFrame);

  Seen seen;
  GameSession session;
  std::string error;
  EXPECT_TRUE(session.Open(options, error)) << error;
  session.SetFrameObserver([&](int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr) return;
    if (active->path() == "Scenes/Loading") {
      if (const engine::UIText* text = LabelOf("Text")) {
        seen.loadingText = text->text;
        seen.loadingAlphas.push_back(text->color.a);
      }
    }
    if (frame == kTitleFrame) {
      seen.language = GameTextService::currentLanguage;
      if (const engine::UIText* title = LabelOf("Name")) seen.title = title->text;
      if (const engine::GameObject* button = engine::GameObject::Find("Continue"))
        if (const auto* label = button->GetComponentInChildren<engine::UIText>()) seen.continueLabel = label->text;
    }
  });
  EXPECT_EQ(RunHeadless(session, options), 0);
  seen.picture = std::make_shared<engine::Texture2D>();
  LoadKeptFrame(options.outDir, kTitleFrame, *seen.picture);
  return seen;
}

bool Dark(engine::Color32 c) { return c.r < 90 && c.g < 100 && c.b < 120; }

// The band of the title's name on the card, and how many of its pixels are glyph strokes.
constexpr int kNameRow = static_cast<int>(0.64f * 1920);
int DarkCount(const engine::Texture2D& image, int x0, int x1) {
  int n = 0;
  for (int y = kNameRow - 70; y < kNameRow + 70; ++y)
    for (int x = x0; x < x1; ++x) n += Dark(image.GetPixel32(x, y));
  return n;
}
int FirstDarkColumn(const engine::Texture2D& image) {
  for (int x = 100; x < 980; ++x)
    if (DarkCount(image, x, x + 1) > 0) return x;
  return -1;
}

TEST(Localisation, AFreshDataFolderStartsInSimplifiedChineseAndAStoredSixInTraditionalChinese) {
  const Seen simplified = Play(-1);
  const Seen traditional = Play(6);

  EXPECT_EQ(simplified.language, TextLanguage::ChineseSimplified);
  EXPECT_EQ(simplified.title, "第一关 · 转角");
  EXPECT_EQ(simplified.continueLabel, "继续");
  EXPECT_EQ(simplified.loadingText, "加载中");
  EXPECT_EQ(traditional.language, TextLanguage::ChineseTraditional);
  EXPECT_EQ(traditional.title, "第一關 · 轉角");
  EXPECT_EQ(traditional.continueLabel, "繼續");
  EXPECT_EQ(traditional.loadingText, "載入中");

  // The loading text starts opaque and fades out before the level loads.
  ASSERT_GE(simplified.loadingAlphas.size(), 10u);
  EXPECT_GT(simplified.loadingAlphas.front(), 0.9f);
  EXPECT_LT(*std::min_element(simplified.loadingAlphas.begin(), simplified.loadingAlphas.end()), 0.05f);
  EXPECT_TRUE(std::is_sorted(simplified.loadingAlphas.rbegin(), simplified.loadingAlphas.rend()));

  // Both titles are drawn, and drawn as their own glyphs: the two scripts share their first two characters
  // (第一) and differ in the others (关/關, 转/轉). Missing glyphs would draw the same box for every character,
  // and the two pictures would match.
  EXPECT_GT(DarkCount(*simplified.picture, 140, 940), 5000);
  EXPECT_GT(DarkCount(*traditional.picture, 140, 940), 5000);
  const int start = FirstDarkColumn(*simplified.picture);
  ASSERT_GT(start, 140);
  EXPECT_EQ(FirstDarkColumn(*traditional.picture), start);
  auto band = [](const engine::Texture2D& image, int x0, int x1) {
    std::vector<bool> strokes;
    for (int y = kNameRow - 70; y < kNameRow + 70; ++y)
      for (int x = x0; x < x1; ++x) strokes.push_back(Dark(image.GetPixel32(x, y)));
    return strokes;
  };
  EXPECT_EQ(band(*simplified.picture, start, start + 200), band(*traditional.picture, start, start + 200)) << "第一";
  EXPECT_NE(band(*simplified.picture, start + 240, 940), band(*traditional.picture, start + 240, 940)) << "关 转角";
}

}  // namespace

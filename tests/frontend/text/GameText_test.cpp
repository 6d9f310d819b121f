/*
 * These tests cover GameText, the component that puts a localised text on the UIText and TextMesh
 * beside it. A label takes its text and font from the running GameTextService in its first frame,
 * and later changes reach it through RefreshTextData followed by UpdateDisplayText. On the way the
 * text may get narrow spaces between its characters and then a change of case, and bold may be
 * dropped for the language. Most tests set a label's fields between MakeLabel and the first Frame,
 * since that frame applies them.
 */
#include "frontend/text/GameText.h"

#include "frontend/text/TextTestSupport.h"

namespace {

using namespace text_test;

class GameTextTest : public EngineTest {
 protected:
  text_test::TextKit text;
  void SetUp() override {
    text.Build(world);
    text.AddCollection(TextLanguage::ChineseSimplified, {{"continue", "继续"}, {"abc", "abc"}});
    text.AddCollection(TextLanguage::English, {{"continue", "Continue"}, {"abc", "abc"}, {"other", "Other"}});
    text.AddCollection(TextLanguage::Japanese, {{"continue", "つづく"}});
  }
  // A label with a UI text, a 3D text mesh, or both, authored "authored".
  GameText* MakeLabel(const std::string& id, bool ui = true, bool mesh = false) {
    GameObject* go = Make("Label");
    if (ui) go->AddComponent<UIText>()->text = "authored";
    if (mesh) go->AddComponent<TextMesh>()->text = "authored";
    auto* label = go->AddComponent<GameText>();
    // Setting the id after AddComponent is early enough, because the label does not read it before
    // its first frame.
    label->textId = id;
    return label;
  }
};

TEST_F(GameTextTest, ALabelShowsItsTextInTheCurrentLanguageOnItsUITextAndTextMeshWithTheRolesFont) {
  text.AddService();
  GameText* label = MakeLabel("continue", true, true);
  Frame();
  EXPECT_EQ(label->GetComponent<UIText>()->text, "继续");
  EXPECT_EQ(label->GetComponent<TextMesh>()->text, "继续");
  EXPECT_EQ(label->GetComponent<UIText>()->font.get(), text.font);
  EXPECT_EQ(label->GetComponent<TextMesh>()->font.get(), text.font);
  EXPECT_EQ(label->uiText(), label->GetComponent<UIText>());

  // Forcing a language does not rewrite labels by itself in these tests. The label is refreshed
  // and then displayed by hand, and the changed font role is picked up on the same pass.
  GameTextService::Instance()->ForceLanguage(TextLanguage::English);
  label->fontType = GameTextCollection::FontType::TitleRegular;
  label->RefreshTextData();
  label->UpdateDisplayText();
  EXPECT_EQ(label->GetComponent<UIText>()->text, "Continue");
  EXPECT_EQ(label->GetComponent<UIText>()->font.get(), text.titleFont);
  // An override replaces the id for one refresh.
  label->RefreshTextData(std::string("other"));
  label->UpdateDisplayText();
  EXPECT_EQ(label->GetComponent<UIText>()->text, "Other");
  // The override is not written into textId, so a later refresh without one goes back to
  // "continue".
  EXPECT_EQ(label->textId, "continue");
}

TEST_F(GameTextTest, ALabelThatStartsBeforeTheServiceKeepsItsAuthoredText) {
  GameText* label = MakeLabel("continue");
  // The label's first frame passes with no service to ask, so the authored text stays. Adding the
  // service afterwards is followed by an explicit refresh and update, which bring the text in.
  Frame();
  EXPECT_EQ(label->GetComponent<UIText>()->text, "authored");
  text.AddService();
  label->RefreshTextData();
  label->UpdateDisplayText();
  EXPECT_EQ(label->GetComponent<UIText>()->text, "继续");
}

TEST_F(GameTextTest, NarrowSpacingStandsBetweenCharactersNeverInsideOne) {
  const std::string n = GameText::NARROW_NO_BREAK_SPACE;
  struct Case {
    std::string text;
    std::string spaced;
  };
  // A space goes between neighbours only: three characters get two, while one or none get nothing.
  // The literal "a\x80" "b" is split because a hex escape swallows every hex digit after it, and b
  // is one. In the last case E7 announces three bytes but only two are there, and they still count
  // as one character.
  for (const Case& c : {Case{"", ""}, Case{"a", "a"}, Case{"abc", "a" + n + "b" + n + "c"},
                        Case{"继续", "继" + n + "续"},  // three-byte sequences stay whole
                        Case{"é😀x", "é" + n + "😀" + n + "x"},  // two- and four-byte ones too
                        Case{"a\x80" "b", "a" + n + "\x80" + n + "b"},  // a stray byte counts as one
                        Case{"a\xE7\xBB", "a" + n + "\xE7\xBB"}}) {  // a cut sequence stays together
    // The function appends to what the string already holds, so each case needs a fresh one.
    std::string out;
    GameText::AppendWithNarrowSpacing(c.text, out);
    EXPECT_EQ(out, c.spaced) << c.text;
  }
}

TEST_F(GameTextTest, SpacingComesBeforeCasingAndCapitalisingWinsOverLowercase) {
  const std::string n = GameText::NARROW_NO_BREAK_SPACE;
  // English is forced because the kit lists simplified Chinese, the start language, as
  // non-bolding, and a label in such a language switches its spacing off.
  text.AddService()->ForceLanguage(TextLanguage::English);
  struct Case {
    bool spacing, capitalise, lower;
    std::string shown;
  };
  // With spacing and capitals together, "abc" becomes "A", "B" and "C" with the narrow spaces
  // unharmed between them. With both case switches on, the capitals win.
  for (const Case& c : {Case{true, false, false, "a" + n + "b" + n + "c"},
                        Case{true, true, false, "A" + n + "B" + n + "C"},
                        Case{false, true, true, "ABC"}, Case{false, false, true, "abc"},
                        Case{false, false, false, "abc"}}) {
    GameText* label = MakeLabel("abc");
    label->increaseCharacterSpacing = c.spacing;
    label->capitaliseText = c.capitalise;
    label->forceLowercase = c.lower;
    Frame();
    EXPECT_EQ(label->GetComponent<UIText>()->text, c.shown) << c.spacing << c.capitalise << c.lower;
    DestroyImmediate(label->gameObject());
  }
  // Only ASCII letters are lowered: B and C change, while the accented letter and the Chinese
  // characters, which are multi-byte in UTF-8, pass through unchanged.
  EXPECT_EQ(GameText::ToLower("ÀBC继续"), "Àbc继续");
}

TEST_F(GameTextTest, InALanguageWithoutBoldBoldBecomesNormalAndSpacingGoesOffForGood) {
  GameTextService* service = text.AddService();
  struct Case {
    TextLanguage language;
    FontStyle authored, shown;
    bool spacingKept;
  };
  // Only the bold part of a style is dropped, so BoldAndItalic leaves Italic. The plain Italic
  // case loses its spacing as well, which shows that the switch follows the language and not the
  // style.
  for (const Case c : {Case{TextLanguage::Japanese, FontStyle::Bold, FontStyle::Normal, false},
                       Case{TextLanguage::Japanese, FontStyle::BoldAndItalic, FontStyle::Italic, false},
                       Case{TextLanguage::Japanese, FontStyle::Italic, FontStyle::Italic, false},
                       Case{TextLanguage::English, FontStyle::Bold, FontStyle::Bold, true},
                       Case{TextLanguage::English, FontStyle::BoldAndItalic, FontStyle::BoldAndItalic, true}}) {
    service->ForceLanguage(c.language);
    GameText* label = MakeLabel("continue", true, true);
    // The styles have to be set before the frame below, in which the label adjusts them.
    label->GetComponent<UIText>()->fontStyle = c.authored;
    label->GetComponent<TextMesh>()->fontStyle = c.authored;
    label->increaseCharacterSpacing = true;
    Frame();
    EXPECT_EQ(label->GetComponent<UIText>()->fontStyle, c.shown);
    EXPECT_EQ(label->GetComponent<TextMesh>()->fontStyle, c.shown);
    EXPECT_EQ(label->increaseCharacterSpacing, c.spacingKept);
    // Back in a bolding language the switch stays off.
    service->ForceLanguage(TextLanguage::English);
    // The label cleared its own public field, so nothing is left that a refresh in English could
    // restore.
    label->RefreshTextData();
    EXPECT_EQ(label->increaseCharacterSpacing, c.spacingKept);
    DestroyImmediate(label->gameObject());
  }
}

}  // namespace

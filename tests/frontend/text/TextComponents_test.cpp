// The fader, the narrator choice, the logo selector and the logo write-on.
#include "core/RunFlags.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/text/GameText.h"
#include "frontend/text/LogoSelector.h"
#include "frontend/text/LogoWriteOnController.h"
#include "frontend/text/StarTextSelector.h"
#include "frontend/text/TextFader.h"
#include "frontend/text/TextTestSupport.h"
#include "presentation/audio/SceneAudio.h"
#include "support/ScopedFastForward.h"

namespace {

using namespace text_test;

// Compares channel by channel with a small tolerance, because blended colours carry rounding
// errors.
bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

using TextFaderTest = TextTest;

TEST_F(TextFaderTest, AFadeRunsFromColourToColourOverItsTimeOnTheLabelAndTheMesh) {
  GameObject* go = Make("Hint");
  auto* label = go->AddComponent<UIText>();
  auto* mesh = go->AddComponent<TextMesh>();
  auto* fader = go->AddComponent<TextFader>();
  EXPECT_FLOAT_EQ(fader->fadeTime, 2.0f);
  fader->from = Color(1, 0, 0, 1);
  fader->to = Color(0, 0, 1, 0);
  Frame();  // finds its texts when it starts
  EXPECT_EQ(fader->uiText.get(), label);
  EXPECT_EQ(fader->textMesh.get(), mesh);

  fader->StartFade();
  EXPECT_TRUE(fader->fading);
  // 60 frames of 1/60 s make 1 s of the 2 s fade, so progress is 0.5. Red falls from 1 to 0.5,
  // blue rises from 0 to 0.5, and alpha drops from 1 to 0.5.
  Frames(60, 1.0f / 60.0f);  // half way
  EXPECT_NEAR(fader->progress(), 0.5f, 1e-3f);
  EXPECT_TRUE(Near(label->color, Color(0.5f, 0, 0.5f, 0.5f)));
  EXPECT_TRUE(Near(mesh->color, label->color));
  // The fade needs 60 more frames on paper. The extra one covers rounding in the summed frame
  // times, and progress must still stop at exactly 1.
  Frames(61, 1.0f / 60.0f);
  EXPECT_FALSE(fader->fading);
  EXPECT_FLOAT_EQ(fader->progress(), 1.0f);
  EXPECT_TRUE(Near(label->color, fader->to));

  // To a colour: from the mesh's current colour (the mesh wins over the label).
  mesh->color = Color(0, 1, 0, 1);
  fader->StartFade(Color(0, 1, 0, 0));
  EXPECT_TRUE(Near(fader->from, Color(0, 1, 0, 1)));
  // Starting again resets the progress that the finished fade had left at 1.
  EXPECT_FLOAT_EQ(fader->progress(), 0.0f);
}

TEST_F(TextFaderTest, AFadeOfNoTimeEndsOnItsFirstFrame) {
  GameObject* go = Make("Label");
  auto* label = go->AddComponent<UIText>();
  label->color = Color(0, 0, 0, 1);
  auto* fader = go->AddComponent<TextFader>();
  fader->fadeTime = 0.0f;
  // No frame has run since the fader was added, so the fade must also work when it is asked for
  // before the component's first frame.
  fader->StartFade(Color(0, 0, 0, 0));
  // No time passes over a fade of no length, and the label must still reach its end colour in this
  // one frame.
  Frame(0.0f);
  EXPECT_FALSE(fader->fading);
  EXPECT_TRUE(Near(label->color, Color(0, 0, 0, 0)));
}

class StarTextSelectorTest : public EngineTest {
 protected:
  text_test::TextKit text;
  void SetUp() override {
    text.Build(world);
    Make("SceneAudio")->AddComponent<SceneAudio>();
    text.AddCollection(TextLanguage::ChineseSimplified, {{"intro", "经典"}});
    text.AddCollection(TextLanguage::ChineseStarWexa, {{"intro", "维克萨"}});
    text.AddCollection(TextLanguage::ChineseStarJirn, {{"intro", "吉恩"}});
    // Comes after the collections, because the service loads the one for its start language as it
    // is added.
    text.AddService();
    selector = Make("Selector")->AddComponent<StarTextSelector>();
    selector->imageClassic = Make("Classic")->AddComponent<UIImage>();
    selector->imageWexa = Make("Wexa")->AddComponent<UIImage>();
    selector->imageJirn = Make("Jirn")->AddComponent<UIImage>();
    // The images are assigned before this frame, which starts the selector and lets it mark the
    // image of the current language.
    Frame();
  }
  StarTextSelector* selector = nullptr;
};

TEST_F(StarTextSelectorTest, AChoiceLoadsAndStoresItsNarratorAndDarkensItsImage) {
  // The chosen image gets black at about half opacity, the others are fully clear. The count of
  // darkened images below relies on that and tests alpha only.
  const Color chosen(0, 0, 0, 128.0f / 255.0f);
  EXPECT_TRUE(Near(selector->imageClassic->color, chosen));
  EXPECT_TRUE(Near(selector->imageWexa->color, Color::clear));
  struct Case {
    int choice;
    TextLanguage language;
    const char* text;
  };
  // Choices 1 and 2 lead to the star narrators. The other numbers tried, 0 as well as 7 and -1,
  // which have no image of their own, lead to simplified Chinese.
  for (const Case c : {Case{1, TextLanguage::ChineseStarWexa, "维克萨"}, Case{2, TextLanguage::ChineseStarJirn, "吉恩"},
                       Case{0, TextLanguage::ChineseSimplified, "经典"}, Case{7, TextLanguage::ChineseSimplified, "经典"},
                       Case{-1, TextLanguage::ChineseSimplified, "经典"}}) {
    // Drops the audio calls recorded so far, so that exactly one post can be expected for this
    // choice.
    AudioEngine::Reset();
    selector->ChangeLanguage(c.choice);
    EXPECT_EQ(GameTextService::currentLanguage, c.language) << c.choice;
    // A choice made here is stored, unlike a plain ForceLanguage, so a service that starts later
    // would begin with it.
    EXPECT_EQ(StoredSettings::GetInt(GameTextService::FORCE_LANGUAGE, -1), static_cast<int>(c.language));
    EXPECT_EQ(GameTextService::Instance()->GetText("intro"), c.text);
    EXPECT_TRUE(Near(selector->starLanguages.at(c.language)->color, chosen));
    int darkened = 0;
    // The comparison adds 1 for a darkened image and 0 for a clear one. A total of 1 means the
    // image chosen before was cleared again.
    for (const auto& [language, image] : selector->starLanguages) darkened += image->color.a > 0.0f;
    EXPECT_EQ(darkened, 1);
    const auto posts = AudioEngine::CallsOf(AudioCall::Kind::PostEvent);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().name, "ui_levelselect_menu_layer_down");
  }
}

TEST_F(StarTextSelectorTest, LabelsChangeOnlyWhenTheTextsAreUpdatedInactiveOnesToo) {
  GameObject* panel = Make("Panel");
  GameObject* hidden = Make("Hidden", panel);
  auto* shown = panel->AddComponent<UIText>();
  panel->AddComponent<GameText>()->textId = "intro";
  auto* hiddenText = hidden->AddComponent<UIText>();
  hidden->AddComponent<GameText>()->textId = "intro";
  // Switched off before any frame has run, so this label has not had its first frame when the
  // update has to reach it.
  hidden->SetActive(false);
  Frame();
  EXPECT_EQ(shown->text, "经典");
  // This switches the service but leaves the labels on screen alone; UpdateGameTexts is the
  // separate step that rewrites them.
  selector->ChangeLanguage(2);
  EXPECT_EQ(shown->text, "经典");
  selector->UpdateGameTexts();
  EXPECT_EQ(shown->text, "吉恩");
  EXPECT_EQ(hiddenText->text, "吉恩");
}

using LogoTest = TextTest;

TEST_F(LogoTest, TheLogoOfTheLanguageIsShownOnEnable) {
  struct Case {
    TextLanguage language;
    int shown;  // 0 English, 1 simplified, 2 traditional
  };
  // A language without a logo of its own, Russian here, falls back to the English one, and both
  // star narrators share the simplified Chinese one.
  for (const Case c : {Case{TextLanguage::Russian, 0}, Case{TextLanguage::English, 0},
                       Case{TextLanguage::ChineseStarJirn, 1}, Case{TextLanguage::ChineseStarWexa, 1},
                       Case{TextLanguage::ChineseSimplified, 1}, Case{TextLanguage::ChineseTraditional, 2}}) {
    // The selector goes by the static language, so the test sets it directly and adds no service.
    GameTextService::currentLanguage = c.language;
    GameObject* logos[3] = {Make("En"), Make("ZhCn"), Make("ZhTw")};
    GameObject* host = Make("Logo");
    // The host is inactive while the component is added and its logos are assigned. Otherwise it
    // would be enabled before the fields are set.
    host->SetActive(false);
    auto* selector = host->AddComponent<LogoSelector>();
    selector->english_logo = logos[0];
    selector->simplifiedChinese_logo = logos[1];
    selector->traditionalChinese_logo = logos[2];
    host->SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(logos[i]->activeSelf(), i == c.shown) << static_cast<int>(c.language) << i;
    // With the switch off, going through disable and enable leaves no logo active, not even the
    // one shown before.
    selector->enableCorrectLogoOnStartup = false;
    host->SetActive(false);
    host->SetActive(true);
    for (GameObject* logo : logos) EXPECT_FALSE(logo->activeSelf());
  }
}

class LogoWriteOnTest : public EngineTest {
 protected:
  text_test::TextKit text;
  void SetUp() override {
    text.Build(world);
    clip = static_cast<AnimationClip*>(Assets::Add("Animations/Logo", std::make_unique<AnimationClip>()));
    // The curve moves x from 0 to 10 over 2 s, while logoDuration below is 1 s. The clip's own
    // length and the writing time therefore differ on purpose.
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f));
    // The order matters, as the fixture and the tests use the indices: 0 English, 1 simplified, 2
    // traditional, 3 the shared ink.
    for (const char* name : {"Materials/En", "Materials/ZhCn", "Materials/ZhTw", "Materials/Ink"})
      materials.push_back(static_cast<Material*>(Assets::Add(name, std::make_unique<Material>())));
    root = Make("Logo");
    ink = root->AddComponent<MeshRenderer>();
    ink->SetSharedMaterial(materials[3]);
    title = Make("Title", root)->AddComponent<MeshRenderer>();
    // The title starts with the ink material, so a later change to a logo material can be seen.
    title->SetSharedMaterial(materials[3]);
    pen = Make("Pen", root);
    auto* animation = pen->AddComponent<Animation>();
    animation->clip = clip;
    // Keeps the clip from playing by itself, so that only the controller moves the pen.
    animation->playAutomatically = false;
    writeOn = root->AddComponent<LogoWriteOnController>();
    writeOn->animationOutput = animation;
    writeOn->logoColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
    writeOn->titleLogo_en = materials[0];
    writeOn->titleLogo_zh_cn = materials[1];
    writeOn->titleLogo_zh_tw = materials[2];
    writeOn->titleMeshRenderer = title;
    writeOn->logoDuration = 1.0f;
    writeOn->textDuration = 0.5f;
  }
  AnimationClip* clip = nullptr;
  std::vector<Material*> materials;
  GameObject* root = nullptr;
  GameObject* pen = nullptr;
  MeshRenderer* ink = nullptr;
  MeshRenderer* title = nullptr;
  LogoWriteOnController* writeOn = nullptr;
};

TEST_F(LogoWriteOnTest, StartingGivesEachRendererItsOwnTintedCopyPosesTheFirstFrameAndPicksTheTitle) {
  // Moves the pen off the clip's first position, so that x being 0 afterwards proves the first
  // frame was posed.
  pen->transform()->SetLocalPosition(Vector3(5, 0, 0));
  GameTextService::currentLanguage = TextLanguage::ChineseTraditional;
  Frame();
  EXPECT_TRUE(ink->IsOwnMaterial(ink->sharedMaterial()));
  EXPECT_EQ(ink->sharedMaterial()->GetColor("_ColorB"), writeOn->logoColor);
  EXPECT_FALSE(materials[3]->GetColor("_ColorB") == writeOn->logoColor);  // the shared one is untouched
  EXPECT_FLOAT_EQ(pen->transform()->localPosition().x, 0.0f);
  // The title shows the traditional logo's material itself, not a tinted copy of it.
  EXPECT_EQ(title->sharedMaterial(), materials[2]);
}

TEST_F(LogoWriteOnTest, WritingOnDrawsTheClipOverTheLogosTimeThenWaitsForTheText) {
  Frame();
  int frames = 0;
  // Starts below the curve's lowest value, so the first sample at 0 counts as rising.
  float last = -1.0f;
  bool rising = true;
  bool running = true;
  // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
  // named local that lives as long as the routine runs. A temporary would be gone after the first
  // suspension.
  auto routine = [&]() -> Routine {
    co_await writeOn->WriteOn();
    running = false;
  };
  writeOn->StartRoutine(routine());
  // The limit of 400 frames ends the loop if the write-on never finishes; the frame count below
  // then fails the test.
  while (running && frames < 400) {
    const float x = pen->transform()->localPosition().x;
    rising = rising && x >= last;
    last = x;
    Frame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_TRUE(rising);
  // The 2 s clip is squeezed into 1 s, so x grows by 10 per second. One frame before the end it is
  // about 9.83, which lies between the two bounds.
  EXPECT_GT(last, 9.5f);   // the last sample lies just short of the clip's end
  EXPECT_LT(last, 10.0f);
  // 1.5 s at 60 frames a second make 90 frames, with two either way for the frames in which the
  // routine starts and ends.
  EXPECT_NEAR(frames, 90, 2);  // 1 s of logo and 0.5 s of text
}

TEST_F(LogoWriteOnTest, WhileFastForwardingTheWriteOnEndsAtOnceOnTheFirstPose) {
  // The controller gets its normal first frame, and with it the first pose, before fast forward is
  // switched on.
  Frame();
  ScopedFastForward fastForward;
  const RoutineHandle handle = writeOn->StartRoutine(writeOn->WriteOn());
  // The routine has already finished inside StartRoutine, so there is nothing left for a handle to
  // refer to.
  EXPECT_FALSE(handle.IsValid());
  // Lets frames pass to show that nothing moves the pen later either.
  Frames(10);
  EXPECT_FLOAT_EQ(pen->transform()->localPosition().x, 0.0f);
}

}  // namespace

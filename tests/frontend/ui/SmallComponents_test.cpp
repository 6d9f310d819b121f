// The continue and demo-end buttons, the front-end cleaner, the cross-sell panel, the scene texts and the
// platform icon.
#include "core/data/GamePersistentData.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LoadingScene.h"
#include "core/startup/BuildInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/StoredSettings.h"
#include "frontend/text/SceneTexts.h"
#include "frontend/ui/CobblemoorLogic.h"
#include "frontend/ui/ContinueButtonController.h"
#include "frontend/ui/CrossSellCanvasLogic.h"
#include "frontend/ui/SetPlatformIcon.h"
#include "frontend/ui/UIService.h"
#include "logic/SequencerService.h"
#include "logic/nodes/Bookmark.h"
#include "logic/nodes/Sequencer.h"
#include "movers/input/InputService.h"
#include "presentation/audio/SceneAudio.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"
#include "support/TempDataRoot.h"

namespace {

using GameLogic::Bookmark;

// The scene audio and a data root, with helpers for the posted sounds and bookmarks. A part the small
// component fixtures own, so none of them derives another.
struct SmallComponentsKit {
  explicit SmallComponentsKit(TestScene& on) : world(on) {}

  // The kit is a fixture member, constructed before SetUp runs, so the scene object is made here,
  // once the engine set-up is done, and not in the constructor.
  void Build() { world.Make("SceneAudio")->AddComponent<SceneAudio>(); }
  // Gives the names of the posted events in posting order. Tests call AudioEngine::Reset first
  // when they want only the sounds of the next step.
  static std::vector<std::string> Posted() {
    std::vector<std::string> names;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent)) names.push_back(call.name);
    return names;
  }
  // Ties the bookmark to its graph in both directions by hand: the bookmark's sequencer points at
  // the graph, and the graph's nodes list the bookmark. A change to one side has to be matched on
  // the other.
  Bookmark* AddBookmark(GameLogic::Sequencer* graph, const std::string& name) {
    auto* mark = world.Make(name, graph->gameObject())->AddComponent<Bookmark>();
    mark->name = name;
    mark->sequencer = graph;
    graph->nodes.emplace_back(mark);
    return mark;
  }

  // Refers to the fixture's own world. That is a base-class member, so it is built before the kit
  // and destroyed after it.
  TestScene& world;
  TempDataRoot data;
};

class SmallComponentsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build();
  }
  static std::vector<std::string> Posted() { return SmallComponentsKit::Posted(); }
  Bookmark* AddBookmark(GameLogic::Sequencer* graph, const std::string& name) { return kit.AddBookmark(graph, name); }

  SmallComponentsKit kit{world};
};

// Runs the same press with an empty and a real sound name. No frame passes between a press and its
// checks, so the bookmarks have to be played inside the call itself.
TEST_F(SmallComponentsTest, AContinuePressPostsItsSoundOnlyWhenNamedAndPlaysEveryBookmark) {
  Make("Services")->AddComponent<GameLogic::SequencerService>();
  auto* graph = Make("Graph")->AddComponent<GameLogic::Sequencer>();
  for (const std::string sound : {"", "ui_title_continue"}) {
    // Drops the calls of the pass before, so the count of posts below belongs to this press alone.
    AudioEngine::Reset();
    GameObject* buttonObject = Make("Continue");
    auto* button = buttonObject->AddComponent<ContinueButtonController>();
    // New bookmarks are made in each pass. One reused from the first pass would already be
    // finished and would prove nothing in the second.
    Bookmark* first = AddBookmark(graph, "first");
    Bookmark* second = AddBookmark(graph, "second");
    // The null entry sits between two real ones: it has to be skipped without ending the loop, or
    // the second bookmark would never play.
    button->onContinueButtonBookmark = {first, nullptr, second};
    Frame();
    button->OnContinueButton(sound);
    EXPECT_TRUE(first->hasFinishedTask()) << sound;
    EXPECT_TRUE(second->hasFinishedTask()) << sound;
    const auto posts = AudioEngine::CallsOf(AudioCall::Kind::PostEvent);
    if (sound.empty()) {
      EXPECT_TRUE(posts.empty());
    } else {
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_EQ(posts.front().name, sound);
      // The sound has to come from the button's own object, not from a shared emitter.
      EXPECT_EQ(posts.front().emitter.get(), buttonObject);
    }
  }
  auto* demoEnd = Make("DemoEnd")->AddComponent<DemoEndController>();
  demoEnd->bookmark = AddBookmark(graph, "demo");
  demoEnd->OnContinueButton();
  EXPECT_TRUE(demoEnd->bookmark->hasFinishedTask());
}

TEST_F(SmallComponentsTest, TheFrontEndHidesItsSocialAndMerchandiseButtonsAndShowsTheAndroidIcon) {
  auto* cleaner = Make("Cobblemoor")->AddComponent<CobblemoorLogic>();
  cleaner->socialButtons = Make("Social");
  cleaner->merchButton = Make("Merch");
  auto* iconObject = Make("Icon");
  auto* image = iconObject->AddComponent<UIImage>();
  auto* icon = iconObject->AddComponent<SetPlatformIcon>();
  // The asset store takes over the texture and hands back a base pointer, hence the cast. The two
  // sprites are cut from opposite corners of its 4 by 4 pixels.
  auto* texture = static_cast<Texture2D*>(Assets::Add("Textures/Icon", std::make_unique<Texture2D>(4, 4)));
  icon->iOS_Icon = static_cast<Sprite*>(Assets::Add("Sprites/Ios", Sprite::Create(texture, Rect(0, 0, 2, 2))));
  icon->android_Icon = static_cast<Sprite*>(Assets::Add("Sprites/Android", Sprite::Create(texture, Rect(2, 2, 2, 2))));
  Frame();
  EXPECT_FALSE(cleaner->socialButtons->activeSelf());
  EXPECT_FALSE(cleaner->merchButton->activeSelf());
  // Compares the sprite objects themselves, so two icons cut from one texture still count as
  // different.
  EXPECT_EQ(image->sprite.get(), icon->android_Icon.get());
}

// Starts each test from the level select as a player sees it: its two groups shown, the cross-sell
// page and backdrop hidden, input free, and no sounds recorded.
class CrossSellTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build();
    GameObject* uiObject = Make("UI");
    blocker = Make("Blocker");
    // Starts switched off, so a later blocked reading can only come from the panel's fade.
    blocker->SetActive(false);
    ui = uiObject->AddComponent<UIService>();
    ui->inputBlockerCanvas = blocker;
    input = Make("Input")->AddComponent<InputService>();
    panel = Make("CrossSell")->AddComponent<CrossSellCanvasLogic>();
    panel->_levelSelectSettingsGroup = Group("Settings", true);
    panel->inLevelSelectGroup = Group("LevelSelect", true);
    panel->inCrossSellGroup = Group("CrossSellPage", false);
    panel->darkBGGroup = Group("Backdrop", false);
    // This frame lets the panel start, which switches it off. The groups are filled in before it,
    // and the panel is switched on again after it so that the tests can fade it.
    Frame();
    EXPECT_FALSE(panel->gameObject()->activeSelf());  // it hides itself when it starts
    panel->gameObject()->SetActive(true);
    // Forgets whatever the set-up posted, so Posted lists only the sounds of the test.
    AudioEngine::Reset();
  }
  // Keeps alpha and the active flag in step, so a group begins either fully shown or fully hidden.
  UICanvasGroup* Group(const std::string& name, bool shown) {
    GameObject* go = Make(name);
    auto* group = go->AddComponent<UICanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    go->SetActive(shown);
    return group;
  }
  static bool Active(const Ref<UICanvasGroup>& group) { return group->gameObject()->activeSelf(); }
  static std::vector<std::string> Posted() { return SmallComponentsKit::Posted(); }

  SmallComponentsKit kit{world};
  GameObject* blocker = nullptr;
  UIService* ui = nullptr;
  InputService* input = nullptr;
  CrossSellCanvasLogic* panel = nullptr;
};

TEST_F(CrossSellTest, WhileFastForwardingFadingInChangesNothing) {
  // Has to exist before the fade is asked for, and stays in force until the test ends.
  ScopedFastForward fastForward;
  panel->FadeInMenu(true);
  // A normal cross-fade takes about 60 frames, so 90 would show any change that was merely late.
  Frames(90);
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(Active(panel->inLevelSelectGroup));
  EXPECT_FALSE(Active(panel->inCrossSellGroup));
  EXPECT_FLOAT_EQ(panel->inLevelSelectGroup->alpha, 1.0f);
  EXPECT_TRUE(input->isEnabled());
  EXPECT_FALSE(ui->isInputBlocked());
}

TEST_F(CrossSellTest, ThePanelCrossFadesInTwoHalvesWithInputHeldAndBackAgain) {
  // The sound, the input hold and the switching on of the arriving page all happen inside this
  // call, as no frame runs before they are checked.
  panel->FadeInMenu(true);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"ui_levelselect_menu_enter"}));
  EXPECT_FALSE(input->isEnabled());
  EXPECT_TRUE(ui->isInputBlocked());
  EXPECT_TRUE(Active(panel->inCrossSellGroup));
  // The leaving page stops taking presses at once, although it stays visible for the first half.
  EXPECT_FALSE(panel->inLevelSelectGroup->interactable);
  // The whole fade is 60 frames. The leaving pages go from 1 to 0 over the first 30, so 15 / 30
  // leaves them at 0.5. The allowance of 0.04 covers one frame's step, 1 / 30.
  Frames(15);  // a quarter: the leaving pages half gone, the panel not yet showing
  EXPECT_NEAR(panel->inLevelSelectGroup->alpha, 0.5f, 0.04f);
  EXPECT_NEAR(panel->_levelSelectSettingsGroup->alpha, 0.5f, 0.04f);
  EXPECT_FLOAT_EQ(panel->inCrossSellGroup->alpha, 0.0f);
  // Now at frame 45. The arriving page only begins at frame 30, so it stands at (45 - 30) / 30 =
  // 0.5.
  Frames(30);  // three quarters
  EXPECT_NEAR(panel->inCrossSellGroup->alpha, 0.5f, 0.04f);
  EXPECT_NEAR(panel->darkBGGroup->alpha, 0.5f, 0.04f);
  // Frame 65, a few past the end, when input is given back and the pages that left are switched
  // off.
  Frames(20);
  EXPECT_TRUE(input->isEnabled());
  EXPECT_FALSE(ui->isInputBlocked());
  EXPECT_FALSE(Active(panel->inLevelSelectGroup));
  EXPECT_FALSE(Active(panel->_levelSelectSettingsGroup));
  EXPECT_TRUE(panel->inCrossSellGroup->interactable);
  // The hidden page gets its interactable flag back too, so it is ready to take presses when it
  // returns.
  EXPECT_TRUE(panel->inLevelSelectGroup->interactable);

  AudioEngine::Reset();
  panel->FadeOutMenu();
  EXPECT_EQ(Posted(), (std::vector<std::string>{"ui_levelselect_menu_exit"}));
  // The way back switches the level select on at once but leaves it at alpha 0, since it now
  // belongs to the second half of the fade.
  EXPECT_TRUE(Active(panel->inLevelSelectGroup));
  EXPECT_FLOAT_EQ(panel->inLevelSelectGroup->alpha, 0.0f);
  EXPECT_FALSE(input->isEnabled());
  Frames(65);
  EXPECT_GT(panel->inLevelSelectGroup->alpha, 0.95f);
  EXPECT_FALSE(Active(panel->inCrossSellGroup));
  EXPECT_FALSE(Active(panel->darkBGGroup));
  EXPECT_TRUE(input->isEnabled());
  EXPECT_FALSE(ui->isInputBlocked());

  AudioEngine::Reset();
  panel->PlayAudioLayerDown();
  panel->PlayAudioLayerUp();
  EXPECT_EQ(Posted(), (std::vector<std::string>{"ui_levelselect_menu_layer_down", "ui_levelselect_menu_layer_up"}));
}

TEST_F(SmallComponentsTest, TheLoadingTextIsHiddenWhenSwitchedOffAndOtherwiseFadesOutFromOpaque) {
  for (const bool enabled : {false, true}) {
    // The switch is static and is set before the text component exists, so the component finds the
    // right value when the frame runs it.
    LoadingScene::textEnabled = enabled;
    GameObject* textObject = Make("Text");
    auto* label = textObject->AddComponent<UIText>();
    // The label starts at alpha 0.25 so that the check below can tell a fade from full opacity
    // from one that starts at the label's own alpha. The other channels have to be kept.
    label->color = Color(0.2f, 0.3f, 0.4f, 0.25f);
    auto* fader = textObject->AddComponent<TextFader>();
    auto* loadingText = Make("Loading")->AddComponent<SceneLoadingText>();
    loadingText->textFader = fader;
    Frame();
    EXPECT_EQ(textObject->activeSelf(), enabled);
    // A hidden text has no fade to follow.
    if (!enabled) continue;
    EXPECT_TRUE(fader->fading);
    EXPECT_EQ(fader->from, Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(fader->to, Color(0.2f, 0.3f, 0.4f, 0.0f));
    // Counts from 1 because the frame above has already advanced the fade.
    int frames = 1;
    // The cap of 1000 frames ends the loop if the fade never finishes, and the time check then
    // fails.
    while (fader->fading && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, fader->fadeTime, 2.0f / 60.0f);  // 2 s by default
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
  }
}

TEST_F(SmallComponentsTest, TheSceneNameIsShownAndRecordedAsLastPlayedUnlessItIsTheFrontEnd) {
  auto* levelMap = static_cast<LevelMap*>(Assets::Add("Levels/LevelMap", std::make_unique<LevelMap>()));
  levelMap->frontEnd = "Scenes/FrontEnd";
  // One scene to open, with or without a flow service, and the level name expected in the saved
  // data afterwards. An empty name means that nothing was recorded.
  struct Case {
    const char* name;
    const char* path;
    bool withFlow;
    const char* lastPlayed;
  };
  // Without a game flow there is no front end to tell apart, so the name is recorded.
  for (const Case c : {Case{"Level4_2", "Scenes/Level4_2", false, "Level4_2"},
                       Case{"Level3_1", "Scenes/Level3_1", true, "Level3_1"},
                       Case{"FrontEnd", "Scenes/FrontEnd", true, ""}}) {
    // Each case has to start without a record. Otherwise the front-end case would read Level3_1
    // left by the case before it.
    StoredSettings::DeleteAll();
    Scene* level = runtime().CreateScene(c.name, c.path, 1);
    runtime().SetActiveScene(level);
    if (c.withFlow) {
      auto* flow = GameObject::Create("Flow", level)->AddComponent<GameFlowService>();
      // The front end is told apart by the map, whose frontEnd path equals the third case's scene
      // path.
      flow->levelMap = levelMap;
      flow->enableStartSequence = false;
    }
    GameObject* labelObject = GameObject::Create("Name", level);
    auto* label = labelObject->AddComponent<UIText>();
    labelObject->AddComponent<SceneNameToText>();
    Frame();
    EXPECT_EQ(label->text, c.name);
    EXPECT_EQ(GamePersistentData::GetLastPlayedLevel(), c.lastPlayed) << c.name;
  }
}

TEST_F(SmallComponentsTest, TheVersionLabelShowsTheBuildsVersion) {
  auto info = std::make_unique<Keelset::VersionInfo>();
  info->version = "2.7.1";
  // Stored under the name that the label looks up, and before the frame in which the label reads
  // it.
  Assets::Add(Keelset::VersionInfo::VERSION_INFO_NAME, std::move(info));
  GameObject* go = Make("Version");
  auto* label = go->AddComponent<UIText>();
  // Both kinds of text sit on the same object, and both have to be filled.
  auto* mesh = go->AddComponent<TextMesh>();
  go->AddComponent<BundleVersionText>();
  Frame();
  EXPECT_EQ(label->text, "2.7.1");
  EXPECT_EQ(mesh->text, "2.7.1");
}

}  // namespace

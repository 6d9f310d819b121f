/*
 * Steps the title card and the end card through their states on a fixed clock and checks input,
 * visibility and fades at each stage. The fixture builds by hand the UI, pause menu and input
 * objects that the sequences act on, then the flow service. Each test runs one first frame, then
 * alternates timed advances with presses of Continue. Expected states depend on the running total
 * of time, so changing one advance shifts every later check in that test.
 */
#include <algorithm>

#include "core/flow/FlowTestSupport.h"
#include "frontend/menus/PauseMenuController.h"
#include "frontend/ui/UIService.h"
#include "movers/input/InputService.h"

namespace flow_test {
namespace {

constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so state times add up exactly

class LevelSequencesTest : public EngineTest {
 protected:
  // Build comes first because the services and the level map rely on its fixtures. No frame runs
  // in here, which leaves each test free to change flags before the service's first frame.
  void SetUp() override {
    EngineTest::SetUp();
    run.Build();
    progress = AddGlobalServices();
    Make("Audio")->AddComponent<SceneAudio>();
    input = Make("Input")->AddComponent<InputService>();
    GameObject* uiObject = Make("UI");
    ui = uiObject->AddComponent<UIService>();
    ui->inputBlockerCanvas = Make("Blocker", uiObject);
    ui->inputBlockerCanvas->SetActive(false);
    ui->fadeImage = Make("Fade", uiObject)->AddComponent<UIImage>();
    ui->titleGroup = Make("Title", uiObject)->AddComponent<UICanvasGroup>();
    ui->titleButtonGroup = Make("TitleButton", uiObject)->AddComponent<UICanvasGroup>();
    ui->endGroup = Make("End", uiObject)->AddComponent<UICanvasGroup>();
    ui->endButtonGroup = Make("EndButton", uiObject)->AddComponent<UICanvasGroup>();
    GameObject* pauseObject = Make("Pause");
    pause = pauseObject->AddComponent<PauseMenuController>();
    pause->menuButtonImage = Make("MenuButton", pauseObject)->AddComponent<UIImage>();
    pause->menuButton = pause->menuButtonImage->gameObject()->AddComponent<UIButton>();
    pause->pausePanel = Make("PausePanel", pauseObject)->transform();
    pause->quitDialogCanvasGroup = Make("QuitDialog", pauseObject)->AddComponent<UICanvasGroup>();
    pause->quitGamePanel = Make("QuitPanel", pauseObject)->transform();
    flow = Make("Flow")->AddComponent<GameFlowService>();
    flow->levelMap = Map();
  }
  // Rounds to the nearest whole frame: 0.25 s is 4 steps and 0.5 s is 8. Adding 0.5 before the
  // cast keeps a quotient just under a whole number from losing a frame.
  void Advance(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
  bool Posted(const std::string& event) const {
    const auto events = AudioEngine::PostedEvents();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  // Shares its name with the alias declared after the class. Title() calls this method, while in
  // Title::X the lookup before the :: ignores functions and finds the type.
  StartSequence::SequenceState Title() const { return flow->startSequence.currentState(); }
  EndSequence::SequenceState End() const { return flow->endSequence.currentState(); }
  PlayerProgressService* AddGlobalServices() { return run.AddGlobalServices(); }

  FlowRun run{world};
  PlayerProgressService* progress = nullptr;
  InputService* input = nullptr;
  UIService* ui = nullptr;
  PauseMenuController* pause = nullptr;
  // A Ref and not a raw pointer, because ending the scene destroys the service and a test then
  // checks that this reads as null.
  Ref<GameFlowService> flow;
};

using Title = StartSequence::SequenceState;
using EndState = EndSequence::SequenceState;

TEST_F(LevelSequencesTest, TheTitleCardRunsItsTimingsAndWaitsForContinue) {
  Frame(kStep);  // the service's first frame starts the title
  EXPECT_FALSE(GameFlowService::shouldPlayStartSequence());
  EXPECT_EQ(Title(), Title::TitleFadeIn);
  EXPECT_FALSE(input->isEnabled());
  EXPECT_TRUE(ui->isInputBlocked());
  EXPECT_FALSE(pause->pausePanel->gameObject()->activeSelf());
  EXPECT_FALSE(ui->titleButtonGroup->gameObject()->activeSelf());
  EXPECT_FALSE(Posted(StartSequence::LEVEL_FAST_FORWARD_START_EVENT));

  // Half of the 1 s fade: 0.5 of 255 is 127.5, which rounds to the even 128.
  Advance(0.5f);
  EXPECT_NEAR(ui->fadeImage->color.a, 128.0f / 255.0f, 1e-6f);  // 8-bit blend, ties to even
  flow->OnContinuePressed();                                    // the button is not there yet
  EXPECT_EQ(Title(), Title::TitleFadeIn);
  Advance(0.5f);
  EXPECT_EQ(Title(), Title::WaitToButtonFadeIn);
  EXPECT_FALSE(ui->fadeImage->gameObject()->activeSelf());
  Advance(0.25f);
  EXPECT_EQ(Title(), Title::ButtonFadeIn);
  // The blocker lifts as soon as the button starts to appear, so Continue can be pressed before
  // its fade is over. Game input stays off until the whole sequence stops.
  EXPECT_FALSE(ui->isInputBlocked());
  Advance(0.5f);
  EXPECT_EQ(Title(), Title::WaitForUserInput);
  // Far longer than any timed stage, to show that only a press leaves this state.
  Advance(3.0f);
  EXPECT_EQ(Title(), Title::WaitForUserInput);

  flow->OnContinuePressed();
  EXPECT_EQ(Title(), Title::ButtonFadeOut);
  EXPECT_TRUE(ui->isInputBlocked());
  Advance(0.5f + 0.25f + 0.5f);
  EXPECT_EQ(Title(), Title::WaitToMenuFadeIn);
  EXPECT_FALSE(ui->titleGroup->gameObject()->activeSelf());
  Advance(0.25f);
  EXPECT_EQ(Title(), Title::MenuFadeIn);
  EXPECT_TRUE(pause->menuButtonImage->gameObject()->activeSelf());
  Advance(0.5f);
  EXPECT_EQ(Title(), Title::Stopped);
  EXPECT_TRUE(input->isEnabled());
  EXPECT_FALSE(ui->isInputBlocked());
  EXPECT_FLOAT_EQ(pause->menuButtonImage->color.a, 1.0f);
}

TEST_F(LevelSequencesTest, ContinueDuringTheButtonFadeInFadesOutFromItsCurrentAlpha) {
  Frame(kStep);
  // Stops 0.25 s into the 0.5 s button fade, at alpha 0.5. Fading out from a fixed 1 would make
  // the button jump brighter, and would read 0.5 instead of 0.25 at the halfway check.
  Advance(1.0f + 0.25f + 0.25f);
  ASSERT_EQ(Title(), Title::ButtonFadeIn);
  EXPECT_FLOAT_EQ(ui->titleButtonGroup->alpha, 0.5f);
  flow->OnContinuePressed();
  EXPECT_EQ(Title(), Title::ButtonFadeOut);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(ui->titleButtonGroup->alpha, 0.25f);  // halfway from 0.5 to 0
}

TEST_F(LevelSequencesTest, AResumedLevelPostsTheFastForwardEvents) {
  // Must be set before the first frame, which starts the title and posts the first event.
  SaveService::needsToPlayPostTitleSequence = false;
  Frame(kStep);
  EXPECT_TRUE(Posted(StartSequence::LEVEL_FAST_FORWARD_START_EVENT));
  Advance(1.0f + 0.25f + 0.5f);
  EXPECT_FALSE(Posted(StartSequence::LEVEL_FAST_FORWARD_START_BUTTON));
  flow->OnContinuePressed();
  EXPECT_TRUE(Posted(StartSequence::LEVEL_FAST_FORWARD_START_BUTTON));
}

TEST_F(LevelSequencesTest, TheEndCardRunsItsTimingsAndEndsTheScene) {
  // Appending the test's own scene makes it the last one of the last level, so ending it completes
  // Level2 and leads to the front end.
  List("Level2")->scenes.push_back(scene->path());  // this scene ends the last level
  flow->enableStartSequence = false;
  Frame(kStep);
  flow->EndLevel();
  EXPECT_EQ(End(), EndState::MenuFadeOut);
  // The full blocker is not up yet, so the menu button and quit dialog are switched off one by
  // one.
  EXPECT_FALSE(ui->isInputBlocked());
  EXPECT_FALSE(pause->menuButton->interactable);
  EXPECT_FALSE(pause->quitDialogCanvasGroup->interactable);
  Advance(0.5f);
  EXPECT_EQ(End(), EndState::WaitToTitleFadeIn);
  EXPECT_FALSE(pause->quitGamePanel->gameObject()->activeSelf());
  Advance(0.25f);
  EXPECT_EQ(End(), EndState::TitleFadeIn);
  Advance(1.0f);
  EXPECT_EQ(End(), EndState::WaitToButtonFadeIn);
  flow->OnContinuePressed();  // ignored before the button waits
  EXPECT_EQ(End(), EndState::WaitToButtonFadeIn);
  Advance(0.25f);
  EXPECT_EQ(End(), EndState::ButtonFadeIn);
  EXPECT_TRUE(Posted(EndSequence::UI_CONTINUE_BUTTON_APPEARS));
  // Unlike on the title card, a press during this fade is ignored; the button must have fully
  // appeared.
  flow->OnContinuePressed();
  EXPECT_EQ(End(), EndState::ButtonFadeIn);
  Advance(0.5f);
  EXPECT_EQ(End(), EndState::WaitForUserInput);

  flow->OnContinuePressed();
  EXPECT_EQ(End(), EndState::ButtonFadeOut);
  EXPECT_TRUE(Posted(EndSequence::UI_CONTINUE_BUTTON_PRESS));
  EXPECT_TRUE(ui->isInputBlocked());
  Advance(0.5f + 0.25f);
  EXPECT_EQ(End(), EndState::TitleFadeOut);
  EXPECT_TRUE(ui->fadeImage->gameObject()->activeSelf());
  Advance(0.5f);
  EXPECT_NEAR(ui->fadeImage->color.a, 128.0f / 255.0f, 1e-6f);
  // Halfway through the closing fade nothing is recorded or requested yet: completion waits for
  // the sequence to stop.
  EXPECT_FALSE(runtime().IsSceneSwitchPending());
  EXPECT_TRUE(progress->completedLevels.empty());
  Advance(0.5f);
  // The sequence stopped and ended the scene, which took the service with it.
  EXPECT_EQ(flow.get(), nullptr);
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level2"});
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/FrontEnd");
}

}  // namespace
}  // namespace flow_test

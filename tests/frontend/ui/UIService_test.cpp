/*
 * Drives the UI service through its screen fades, its bookmark-played panels, its version label
 * and its logout. The fixture builds a flow, a sequencer graph and a hidden fade image, then wakes
 * the service again by hand once the image is assigned. Fades are routines that advance with the
 * frames, so their checks count frames, while the panel calls are checked straight after they
 * return. The logout tests add the global services themselves and wait for a cloud flush before
 * they compare local progress with the profile.
 */
#include "frontend/ui/UIService.h"

#include "core/flow/FlowTestSupport.h"
#include "core/startup/BuildInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "logic/SequencerService.h"
#include "logic/nodes/Bookmark.h"
#include "logic/nodes/Sequencer.h"
#include "support/CloudSession.h"

namespace {

using namespace flow_test;
using GameLogic::Bookmark;

class UIServiceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
    Make("Services")->AddComponent<GameLogic::SequencerService>();
    graph = Make("Graph")->AddComponent<GameLogic::Sequencer>();
    GameObject* uiObject = Make("UI");
    fadeObject = Make("Fade", uiObject);
    // Hidden at first, so that waking the service has something visible to change.
    fadeObject->SetActive(false);
    fade = fadeObject->AddComponent<UIImage>();
    ui = uiObject->AddComponent<UIService>();
    ui->fadeImage = fade;
    ui->Awake();  // it woke before its settings were filled, as a scene's data never is
  }
  // The bookmark and the graph are linked in both directions here: one through sequencer, the
  // other through nodes.
  Bookmark* AddBookmark(const std::string& name) {
    auto* mark = Make(name, graph->gameObject())->AddComponent<Bookmark>();
    mark->name = name;
    mark->sequencer = graph;
    graph->nodes.emplace_back(mark);
    return mark;
  }
  // Called only by the logout tests, since the others need no player progress.
  PlayerProgressService* AddGlobalServices() { return flow.AddGlobalServices(); }

  FlowRun flow{world};
  GameLogic::Sequencer* graph = nullptr;
  GameObject* fadeObject = nullptr;
  UIImage* fade = nullptr;
  UIService* ui = nullptr;
};

TEST_F(UIServiceTest, WakingShowsTheFadeImageAndTheOverlayColourShowsTheService) {
  EXPECT_TRUE(fadeObject->activeSelf());
  // Both the service and the image are switched off, so the colour call has to bring back each of
  // them.
  ui->gameObject()->SetActive(false);
  fadeObject->SetActive(false);
  ui->SetOverlayColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  EXPECT_TRUE(fadeObject->activeSelf());
  EXPECT_EQ(fade->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// At 60 frames a second, 0.6 seconds is 36 frames with one new colour in each. An alpha that is
// not a multiple of 1 / 255 fails: 0.5 would be 127.5 steps.
TEST_F(UIServiceTest, AFadeWritesEightBitStepsAndEndsOnTheEndColour) {
  std::vector<Color> written;
  const Color black(0.0f, 0.0f, 0.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f);
  ui->StartRoutine(ui->RunFade(black, clear, 0.6f));
  int frames = 0;
  Color last = fade->color;
  // Runs until no routine is left. The cap of 100 frames keeps a fade that never ends from hanging
  // the test.
  while (runtime().runningRoutineCount() > 0 && frames < 100) {
    // Takes a colour only when it differs from the last one seen, so a frame without a write is
    // not counted. What the final frame writes is not collected, which is why the end colour is
    // checked on its own.
    if (!(fade->color == last)) written.push_back(fade->color);
    last = fade->color;
    Frame();
    ++frames;
  }
  EXPECT_NEAR(static_cast<int>(written.size()), 36, 2);
  // Compared exactly: the fade has to land on its end value and not on a last step close to it.
  EXPECT_EQ(fade->color.a, 0.0f);
  // Every value written is a whole 8-bit step.
  for (const Color& c : written) EXPECT_FLOAT_EQ(c.a * 255.0f, std::round(c.a * 255.0f));
}

TEST_F(UIServiceTest, AFadeOfNoTimeSetsTheStartColourAndEndsAtOnce) {
  const RoutineHandle handle = ui->StartRoutine(ui->RunFade(Color::red, Color::blue, 0.0f));
  EXPECT_FALSE(handle.IsValid());  // ended inside the start call
  // With no time to run, the image keeps the start colour. Blue, the end colour, is never written.
  EXPECT_EQ(fade->color, Color::red);
}

// Each fade keeps its own clock, and a new fade takes the image over from one still running.
TEST_F(UIServiceTest, ANewFadeSupersedesTheRunningOneWhichStopsWritingAtOnce) {
  const Color white(1.0f, 1.0f, 1.0f, 1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
  const RoutineHandle first = ui->StartRoutine(ui->RunFade(black, Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0f));
  // Half of the first fade's 60 frames, so it is still running when the second one starts.
  Frames(30);
  ui->StartRoutine(ui->RunFade(white, Color(1.0f, 1.0f, 1.0f, 0.0f), 0.5f));
  Frame();
  EXPECT_FALSE(runtime().IsRoutineRunning(first));
  // Only the second fade writes: white, one frame of its own half second in.
  EXPECT_EQ(fade->color.r, 1.0f);
  // The second fade lasts 30 frames and is expected two steps down: 1 - 2 / 30 is about 0.933. The
  // narrow margin of 0.01 would not accept a single step, 0.967.
  EXPECT_NEAR(fade->color.a, 1.0f - 2.0f / 30.0f, 0.01f);
  // Long enough to pass the end of both fades. Had the first gone on, it would have written black
  // over the white.
  Frames(40);
  EXPECT_EQ(fade->color, Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(UIServiceTest, TheInstructionPanelRunsOnlyTheLastCallbackOnceWhenHidden) {
  ui->showInstruction = AddBookmark("show");
  ui->hideInstruction = AddBookmark("hide");
  auto* title = Make("Title")->AddComponent<UIText>();
  ui->instructionTitle = title;  // no message label: skipped
  Frame();
  std::vector<int> calls;
  ui->ShowInstructionPanel("First", "one", [&] { calls.push_back(1); });
  // Replaces the first panel's callback without running it. The title also shows that text outside
  // ASCII reaches the label unchanged.
  ui->ShowInstructionPanel("休息一下", "two", [&] { calls.push_back(2); });
  EXPECT_EQ(title->text, "休息一下");
  ui->HideInstructionPanel();
  // The first hide used up the callback, so this second one has nothing left to run.
  ui->HideInstructionPanel();
  EXPECT_EQ(calls, std::vector<int>{2});
  EXPECT_TRUE(ui->hideInstruction->HasFinishedPlaying());
}

TEST_F(UIServiceTest, TheMultiAccountAnswersGoToTheCloudAdapterAndHideThePrompt) {
  ui->hideMultiAccount = AddBookmark("hide");
  Frame();
  ui->MultiAccount();
  // The answer is optional, so a prompt not yet answered can be told from one answered with no.
  EXPECT_EQ(QuarnAdapter::Instance().lastAccountSwitchAnswer(), std::optional<bool>(true));
  ui->HideMultiAccountUI();
  EXPECT_EQ(QuarnAdapter::Instance().lastAccountSwitchAnswer(), std::optional<bool>(false));
  // A panel without its bookmark is logged, not a crash.
  ui->hideMultiAccount = nullptr;
  // Opened only now, just before the call whose message it has to catch.
  LogCapture log;
  ui->HideMultiAccountUI();
  EXPECT_TRUE(log.Contains("No bookmark set for hideMultiAccount"));
}

TEST_F(UIServiceTest, TheVersionLabelShowsTheBundleVersionOnlyWhenTheSceneAsks) {
  auto* label = Make("Version")->AddComponent<UIText>();
  label->text = "placeholder";
  ui->betaBuildText = label;
  // Start is called by hand, twice, because the setting changes between the calls. The first call
  // also has to clear the placeholder left in the label.
  ui->Start();
  EXPECT_EQ(label->text, "");
  ui->showVersionText = true;
  ui->Start();
  EXPECT_EQ(label->text, "Private Beta Version " + ApplicationInfo::bundleVersion());
}

TEST_F(UIServiceTest, LevelCompleteHandOversPlayTheirBookmarksAndTheMandalaButtonHides) {
  ui->hideLevelCompleteAndShowShare = AddBookmark("share");
  auto* mandala = Make("Mandala")->AddComponent<UIButton>();
  ui->levelCompleteMandalaButton = mandala;
  Frame();
  LogCapture log;
  ui->HideLevelCompleteAndShowShare();
  EXPECT_TRUE(ui->hideLevelCompleteAndShowShare->HasFinishedPlaying());
  EXPECT_TRUE(log.Contains("HideLevelCompleteAndShowShare"));
  ui->HideManadalaButton();
  EXPECT_FALSE(mandala->gameObject()->activeSelf());
  // Photo mode is not in this scene: the hand-over says so.
  ui->ShowCameraCaptureUIFromLevelComplete();
  EXPECT_TRUE(log.Contains("There is no CameraMenuController"));
}

// Signing out must not wipe progress that exists nowhere else.
TEST_F(UIServiceTest, LogoutKeepsLocalProgressTheCloudProfileDoesNotHold) {
  PlayerProgressService* progress = AddGlobalServices();
  // Nobody has signed in yet, so this level exists only on the device.
  progress->completedLevels = {"Level1"};
  ui->LogoutGame();  // no cloud profile at all
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level1"});

  ASSERT_TRUE(SignInToCloud("logout-player"));
  progress->StarFlushToCloud();
  // The flush finishes over some frames, so it is polled, for ten frames at most. The assertion
  // after it stops the test if the flush never arrived.
  for (int i = 0; i < 10 && !progress->IsSavedToCloud(); ++i) Frame();
  ASSERT_TRUE(progress->IsSavedToCloud());
  // One level more than the profile holds is enough to make the progress count as unsaved, and
  // logout then has to keep both levels.
  progress->completedLevels.push_back("Level2");  // played on since the flush
  EXPECT_FALSE(progress->IsSavedToCloud());
  ui->LogoutGame();
  EXPECT_EQ(progress->completedLevels.size(), 2u);
  EXPECT_FALSE(QuarnAdapter::Instance().isSignedIn);  // signed out all the same
}

TEST_F(UIServiceTest, LogoutOfAFullyFlushedAccountClearsLocalProgress) {
  PlayerProgressService* progress = AddGlobalServices();
  progress->completedLevels = {"Level1"};
  ASSERT_TRUE(SignInToCloud("logout-player"));
  progress->StarFlushToCloud();
  for (int i = 0; i < 10 && !progress->IsSavedToCloud(); ++i) Frame();
  ui->LogoutGame();
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_FALSE(QuarnAdapter::Instance().isSignedIn);
  // The cleared list has to reach the file as well as memory, or the old levels would come back at
  // the next load. The text is matched without spaces, as it is written.
  EXPECT_NE(PersistentFile(PlayerProgressService::FILE_NAME).find(R"("completedLevels":[])"), std::string::npos);
}

#ifdef BRISEL_DEVELOPER
TEST_F(UIServiceTest, TheDeveloperHooksRaiseATestInstruction) {
  std::vector<std::string> raised;
  QuarnAdapter::Instance().InstrutionCallBack = [&](const std::string& title, const std::string&) {
    raised.push_back(title);
  };
  ui->Test();
  EXPECT_EQ(raised, std::vector<std::string>{"TestInstruction"});
  EXPECT_FALSE(QuarnAdapter::Instance().canEnterGame);
  ui->StartRoutine(ui->TestLogout());
  // One second of the two-second wait passes first and nothing new is raised. With the next 70
  // frames the total is 130, past the 120 needed.
  Frames(60);
  EXPECT_EQ(raised.size(), 1u);  // waits two seconds first
  Frames(70);
  EXPECT_EQ(raised.size(), 2u);
}
#endif

TEST_F(UIServiceTest, TheTestHooksAreRegisteredOnlyInDeveloperBuilds) {
  const TypeInfo* info = TypeRegistry::Get().Find("UIService");
  ASSERT_NE(info, nullptr);
  const bool registered = TypeRegistry::Get().FindMethod(*info, "Test", {}) != nullptr;
#ifdef BRISEL_DEVELOPER
  EXPECT_TRUE(registered);
#else
  EXPECT_FALSE(registered);
#endif
  // Methods are looked up by name and parameter types. This one has to be found in both kinds of
  // build.
  EXPECT_NE(TypeRegistry::Get().FindMethod(*info, "RunFade", {"Color", "Color", "float"}), nullptr);
}

}  // namespace

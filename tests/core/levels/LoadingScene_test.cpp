#include "core/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using Step = LoadingScene::SwitchStep;

TEST(LoadingSceneSwitchRule, WaitsForTheMinimumAndNinetyPercentAndBoundsOnlyTheCloudWait) {
  struct Case {
    float elapsed, progress;
    bool cloudLoadMade, cloudBusy;
    Step expected;
  };
  const Case cases[] = {
      {0.2f, 0.9f, false, false, Step::Wait},    // ready early: still the minimum wait
      {1.0f, 0.9f, false, false, Step::Switch},  // minimum reached and ready
      {1.0f, 0.89f, false, false, Step::Wait},   // not yet 90 %
      {6.0f, 0.5f, false, false, Step::Wait},    // past the maximum, still below 90 %
      {6.0f, 0.9f, false, false, Step::Switch},
      {2.0f, 0.9f, true, true, Step::Wait},             // cloud work busy inside the maximum wait
      {2.0f, 0.9f, true, false, Step::MergeAndSwitch},  // cloud work done
      {5.0f, 0.9f, true, true, Step::MergeAndSwitch},   // the maximum wait ends the cloud wait
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoadingScene::DecideSwitch(c.elapsed, c.progress, 1.0f, 5.0f, c.cloudLoadMade, c.cloudBusy), c.expected)
        << c.elapsed << " " << c.progress << " " << c.cloudLoadMade << " " << c.cloudBusy;
}

class LoadingSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
  }
  LoadingScene* Loading() { return FindObjectOfType<LoadingScene>(); }
  bool RunUntilScene(const std::string& path, int maxFrames = 600) { return flow.RunUntilScene(path, maxFrames); }

  FlowRun flow{world};
};

TEST_F(LoadingSceneTest, WithTextTheSwitchWaitsForTheFadeAndTheMinimumWait) {
  LoadingScene::nextSceneToLoad = "Scenes/Level2_1";
  ASSERT_TRUE(SceneManager::LoadScene(LoadingScene::SceneName));
  Frames(2);  // the switch, then the loading scene's start
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(Loading()->state(), LoadingScene::LoadingSceneState::TextFadingIn);
  // The text fades for 0.5 s, then the load starts and is ready a frame later; the switch comes 1 s after
  // the load started, not when it is ready.
  int frames = 0;
  while (ActiveScene() == "Scenes/Loading" && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(ActiveScene(), "Scenes/Level2_1");
  const float seconds = static_cast<float>(frames) / 60.0f;
  EXPECT_GE(seconds, 1.5f);
  EXPECT_LE(seconds, 1.6f);
}

TEST_F(LoadingSceneTest, WithoutTextTheTargetLoadsAtOnce) {
  LoadingScene::nextSceneToLoad = "Scenes/Level1_2";
  LoadingScene::textEnabled = false;
  LoadingScene::cameraColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
  ASSERT_TRUE(SceneManager::LoadScene(LoadingScene::SceneName));
  Frames(2);  // the loading scene starts and loads the target in the same frame
  EXPECT_EQ(ActiveScene(), "Scenes/Level1_2");
  Frame();
  // The next scene with a game-flow service sets the switches back for the scene change after it.
  EXPECT_EQ(LoadingScene::cameraColor, Color::black);
  EXPECT_TRUE(LoadingScene::textEnabled);
}

TEST_F(LoadingSceneTest, ShowsTheHandedOverColourAndStaysUpWhenTheTargetCannotLoad) {
  LoadingScene::nextSceneToLoad = "Scenes/Missing";
  LoadingScene::textEnabled = false;
  LoadingScene::cameraColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadScene(LoadingScene::SceneName));
  Frames(3);
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(Loading()->state(), LoadingScene::LoadingSceneState::DirectLoad);
  EXPECT_EQ(Loading()->shownColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_TRUE(log.Contains("Scenes/Missing"));
}

TEST_F(LoadingSceneTest, ASignInRequestIsConsumedAndTheInertNetworkStillLetsTheSwitchHappen) {
  LoadingScene::nextSceneToLoad = "Scenes/Level2_1";
  LoadingScene::attemptSignIn = true;
  ASSERT_TRUE(SceneManager::LoadScene(LoadingScene::SceneName));
  Frames(2);  // the switch, then the loading scene's start
  EXPECT_FALSE(LoadingScene::attemptSignIn);
  EXPECT_TRUE(RunUntilScene("Scenes/Level2_1", 200));
}

}  // namespace
}  // namespace flow_test

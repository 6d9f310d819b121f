/*
 * Checks which clip a splash video picks for a screen, when it counts as complete, and when a key
 * press may cut it short. Clips are small files written below the streaming assets folder, one
 * folder per screen ratio, and the text in each gives its length in seconds. Tests set the screen
 * size and write clips before the first frame, then step frames and read the component's state. A
 * value in the stored settings links one viewing to the next.
 */
#include <filesystem>

#include "core/flow/FlowTestSupport.h"
#include "core/startup/SplashVideo.h"
#include "engine/input/Input.h"
#include "engine/storage/StoredSettings.h"

namespace flow_test {
namespace {

using Keelset::SplashVideo;

class SplashVideoTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    flow.Build();
  }
  std::filesystem::path Folder(const std::string& ratio) const {
    return std::filesystem::path(StreamingAssets::Path()) / "SplashVideo" / ratio;
  }
  // A clip for the video stand-in: its length in seconds.
  void AddClip(const std::string& ratio, const std::string& file, float seconds = 2.0f) {
    std::filesystem::create_directories(Folder(ratio));
    WriteFile(Folder(ratio) / file, std::to_string(seconds));
  }
  // The fields are set right after the component is added and before a frame runs, so the first
  // frame already sees the player and the start flag.
  SplashVideo* MakeVideo(bool playOnStart = true) {
    GameObject* object = Make("Video");
    auto* video = object->AddComponent<SplashVideo>();
    video->_videoPlayer = object->AddComponent<VideoPlayer>();
    video->_playOnStart = playOnStart;
    return video;
  }
  // Holds the key down for exactly one frame. The release is not followed by a frame of its own,
  // so the next Frame call is the first to see it.
  void Press() {
    Input::SetKey(KeyCode::Space, true);
    Frame();
    Input::SetKey(KeyCode::Space, false);
  }
  PlayerProgressService* AddGlobalServices() { return flow.AddGlobalServices(); }

  FlowRun flow{world};
};

TEST_F(SplashVideoTest, TheNearestRatioWinsAndALaterEntryWinsATie) {
  SplashVideo* video = MakeVideo(false);
  // 2.0 lies about 0.17 from 19.5/9 and about 0.22 from 16/9, so the taller ratio is nearer.
  EXPECT_EQ(video->assetNames[static_cast<std::size_t>(video->ChooseRatioIndex(2.0f))], "19.5x9");
  EXPECT_EQ(video->assetNames[static_cast<std::size_t>(video->ChooseRatioIndex(16.0f / 9.0f))], "16x9");
  // 1.5 is equally far from 1.0 and 2.0, and the later of the two, index 1, must win.
  video->ratios = {1.0f, 2.0f, 8.0f, 9.0f, 10.0f};
  EXPECT_EQ(video->ChooseRatioIndex(1.5f), 1);
}

TEST_F(SplashVideoTest, TheClipIsTheExactOneElseTheFirstTallEnoughElseTheLast) {
  SplashVideo* video = MakeVideo(false);
  const auto chosen = [&](int width, int height) {
    return std::filesystem::path(video->ChooseClip(width, height)).filename().string();
  };
  // Nothing has been written yet, so there is no folder to search and the answer is an empty path.
  EXPECT_EQ(chosen(1080, 2160), "");
  AddClip("19.5x9", "a_landscape_3000.mp4");
  AddClip("19.5x9", "b_Portrait_1500.mp4");
  AddClip("19.5x9", "c_portrait_2500.mp4");
  AddClip("19.5x9", "d_portrait_9999.txt");
  // For height 2160 the 1500 clip is too short and 2500 is the first that reaches it. The
  // landscape clip and the .txt file are passed over although their numbers are larger.
  EXPECT_EQ(chosen(1080, 2160), "c_portrait_2500.mp4");
  // 1500 already covers 1080, and the capital P shows that the orientation is matched without
  // regard to case.
  EXPECT_EQ(chosen(540, 1080), "b_Portrait_1500.mp4");
  EXPECT_EQ(chosen(2000, 4000), "c_portrait_2500.mp4");  // none tall enough: the last by name
  // A wide screen of the same proportions uses the same ratio folder but takes the landscape clip.
  EXPECT_EQ(chosen(2160, 1080), "a_landscape_3000.mp4");
  // A name made of the ratio and the orientation is the exact match, and it wins without carrying
  // any height.
  AddClip("19.5x9", "19.5x9_Portrait.mp4");
  EXPECT_EQ(chosen(1080, 2160), "19.5x9_Portrait.mp4");
}

TEST_F(SplashVideoTest, WithNoClipTheSplashCompletesAtOnceAndStartUpGoesOn) {
  // The flow service and the global services exist before the splash, so its completion can lead
  // to the next scene within the single frame below.
  Make("Flow")->AddComponent<GameFlowService>()->levelMap = Map();
  AddGlobalServices();
  SplashVideo* video = MakeVideo();
  Make("Splash")->AddComponent<SplashVideoLogic>()->_splashVideo = video;
  LogCapture log;
  Frame();  // the first level then replaces this scene
  EXPECT_EQ(LoadingScene::nextSceneToLoad, "Scenes/Level1_1");
  EXPECT_EQ(log.Count(LogLevel::Error, "No splash clip"), 1u);
}

TEST_F(SplashVideoTest, AnUnreadableClipCompletesOnceThePlayerReportsIt) {
  std::filesystem::create_directories(Folder("19.5x9"));
  // The file name is the exact match, so choosing the clip succeeds and the failure can only come
  // from the player. That is why a few frames are allowed before completion is checked.
  WriteFile(Folder("19.5x9") / "19.5x9_Portrait.mp4", "not a clip");
  DisplaySettings::screenWidth = 1080;
  DisplaySettings::screenHeight = 2160;
  SplashVideo* video = MakeVideo();
  LogCapture log;
  Frames(3);
  EXPECT_TRUE(video->Complete());
}

TEST_F(SplashVideoTest, TheFirstViewingCannotBeSkippedAndALaterOneCanAfterAFifth) {
  DisplaySettings::screenWidth = 1080;
  DisplaySettings::screenHeight = 2160;
  AddClip("19.5x9", "19.5x9_Portrait.mp4", 2.0f);
  SplashVideo* video = MakeVideo();
  int completions = 0;
  // Subscribing before the first frame makes sure that no completion goes uncounted.
  video->OnVideoCompleted.Subscribe([&] { ++completions; });
  Frames(10);
  Press();
  EXPECT_FALSE(video->Complete());
  Frames(130);  // to the end of the clip
  EXPECT_TRUE(video->Complete());
  EXPECT_EQ(completions, 1);
  // The second viewing below depends on this stored value: it is what makes skipping possible.
  EXPECT_EQ(StoredSettings::GetInt(SplashVideo::WATCH_VIDEO_ONCE_KEY), 1);

  SplashVideo* again = MakeVideo();
  Frames(10);  // about 0.13 s of 2 s
  Press();
  EXPECT_FALSE(again->Complete());
  // A fifth of the 2 s clip is 0.4 s. The press after 10 frames came before that point and was
  // ignored, and these 20 frames carry playback past it.
  Frames(20);
  EXPECT_TRUE(again->canSkip());
  Press();
  EXPECT_TRUE(again->Complete());
}

}  // namespace
}  // namespace flow_test

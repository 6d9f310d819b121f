/*
 * Tests playback against a temporary file whose text gives the clip's length, stepping the frames
 * by hand. One test follows a clip from preparing through a pause to its end; the other feeds
 * clips that cannot be read and counts the errors.
 */
#include "engine/video/VideoPlayer.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

using namespace engine;

namespace {

class VideoPlayerTest : public EngineTest {
 protected:
  VideoPlayer* MakePlayer(const std::string& clipText) {
    const auto clip = root.path() / "clip.mp4";
    if (!clipText.empty()) WriteFile(clip, clipText);
    auto* player = Make("Video")->AddComponent<VideoPlayer>();
    player->url = clip.string();
    return player;
  }
  TempDataRoot root;
};

TEST_F(VideoPlayerTest, PreparesOnTheNextFramePlaysOnTheClockAndReportsTheEnd) {
  VideoPlayer* player = MakePlayer("0.5");
  int ends = 0;
  player->AddLoopPointReached([&](VideoPlayer&) { ++ends; });
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  Frame(0.125f);
  ASSERT_TRUE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->length(), 0.5);
  player->Play();
  // 0.125 is exact in binary, so two steps make 0.25 with no rounding.
  Frames(2, 0.125f);
  EXPECT_DOUBLE_EQ(player->time(), 0.25);
  player->Pause();
  Frames(4, 0.125f);
  EXPECT_DOUBLE_EQ(player->time(), 0.25);
  player->Play();
  // The paused frames added nothing, so two more steps take 0.25 to the clip's 0.5 and reach its
  // end.
  Frames(2, 0.125f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->calls(), (std::vector<std::string>{"Prepare", "Play", "Pause", "Play"}));
}

TEST_F(VideoPlayerTest, AClipThatCannotBeReadReportsAnError) {
  for (const std::string& text : {std::string(), std::string("garbage"), std::string("-1")}) {
    VideoPlayer* player = MakePlayer(text);
    // Empty text writes no clip, so the url names a file this test never creates.
    if (text.empty()) player->url = (root.path() / "missing.mp4").string();
    std::vector<std::string> errors;
    player->AddErrorReceived([&](VideoPlayer&, const std::string& message) { errors.push_back(message); });
    LogCapture log;
    player->Prepare();
    Frame();
    EXPECT_FALSE(player->isPrepared()) << text;
    EXPECT_EQ(errors.size(), 1u) << text;
    // The callback holds a reference to this pass's errors, so the player must go before they do.
    DestroyImmediate(player->gameObject());
  }
}

}  // namespace

/*
 * Drives a TimeTracker with simulated frames and checks the minutes it reports for the level, the
 * chunk and the total. Each test loads a level, lets time pass through Minutes, then sends a
 * level, chunk, focus or quit event and reads either the running clocks or the values stored in
 * timeData. Where a test destroys the tracker and adds another, the new one reads back what the
 * old one stored under the same data root.
 */
#include "platform/services/analytics/TimeTracker.h"

#include "core/flow/GameFlowService.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

namespace {

class TimeTrackerTest : public EngineTest {
 protected:
  TimeTracker* AddTracker() { return Make("GlobalComponents")->AddComponent<TimeTracker>(); }
  // Runs quarter-second frames, four to the second, so Minutes(2.0f) is 480 frames. The cast drops
  // any part frame.
  void Minutes(float minutes) { Frames(static_cast<int>(minutes * 60.0f * 4.0f), 0.25f); }
  TempDataRoot root;
};

TEST_F(TimeTrackerTest, AQuitLevelResumesItsClockWhereItStopped) {
  TimeTracker* tracker = AddTracker();
  tracker->OnLevelLoad("Level1");
  Minutes(2.0f);
  tracker->OnChunkFinished("Level1");
  Minutes(0.5f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentLevel(), 2.5f, 1e-3f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentChunk(), 0.5f, 1e-3f);
  // Quitting puts the live chunk number back to 0, while the number stored under the level's name
  // stays 1 for OnLevelResume to pick up.
  tracker->OnLevelQuit("Level1");
  EXPECT_EQ(tracker->currentChunk(), 0);
  EXPECT_EQ(tracker->timeData.GetInt("CurrentChunk_Level1"), 1);  // the quit chunk is kept

  Minutes(3.0f);  // in the front end
  tracker->OnLevelResume("Level1");
  EXPECT_EQ(tracker->currentChunk(), 1);
  EXPECT_NEAR(tracker->MinsPlayingCurrentLevel(), 2.5f, 1e-3f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentChunk(), 0.5f, 1e-3f);
}

TEST_F(TimeTrackerTest, FinishingALevelAddsItsTimeToTheTotalAndRestartsTheClocks) {
  TimeTracker* tracker = AddTracker();
  tracker->OnLevelLoad("Level1");
  Minutes(1.5f);
  tracker->OnLevelFinished("Level1");
  EXPECT_NEAR(tracker->timeData.GetFloat("TotalGameTimeMins"), 1.5f, 1e-3f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentLevel(), 0.0f, 1e-6f);
  // The first tracker goes before the second is added, so the 1.5 comes from storage and not from
  // a live component.
  DestroyImmediate(tracker->gameObject());
  EXPECT_NEAR(AddTracker()->timeData.GetFloat("TotalGameTimeMins"), 1.5f, 1e-3f);  // saved in its store
}

// The game flow names the level being played (here the active scene, which no scene list holds).
TEST_F(TimeTrackerTest, LeavingFocusKeepsTheLevelTimeAndComingBackResumesIt) {
  Make("Flow")->AddComponent<GameFlowService>();
  TimeTracker* tracker = AddTracker();
  tracker->OnLevelLoad("TestScene");
  Minutes(12.5f);
  runtime().SendApplicationFocus(false);
  EXPECT_NEAR(tracker->timeData.GetFloat("CurrentLevelTimeMins_TestScene"), 12.5f, 1e-3f);
  Minutes(4.0f);  // away
  runtime().SendApplicationFocus(true);
  EXPECT_NEAR(tracker->MinsPlayingCurrentLevel(), 12.5f, 1e-3f);

  // 12.5 + 1.0 gives the 13.5 below; the four minutes away are left out.
  Minutes(1.0f);
  runtime().SendApplicationQuit();
  DestroyImmediate(tracker->gameObject());
  EXPECT_NEAR(AddTracker()->timeData.GetFloat("CurrentLevelTimeMins_TestScene"), 13.5f, 1e-3f);  // saved on quit
}

TEST_F(TimeTrackerTest, WithoutAGameFlowFocusAndQuitKeepNothing) {
  TimeTracker* tracker = AddTracker();
  tracker->OnLevelLoad("Level1");
  Minutes(1.0f);
  runtime().SendApplicationFocus(false);
  runtime().SendApplicationQuit();
  EXPECT_EQ(tracker->timeData.GetFloat("CurrentLevelTimeMins_Level1"), 0.0f);
}

TEST_F(TimeTrackerTest, AChunkClockCanRestartWithoutTheLevels) {
  TimeTracker* tracker = AddTracker();
  tracker->OnLevelLoad("Level1");
  Minutes(2.0f);
  // Restarts the chunk clock alone at 2.0 minutes, so half a minute later the chunk reads 0.5 and
  // the level 2.5.
  tracker->ResetChunkTime("Level1");
  Minutes(0.5f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentChunk(), 0.5f, 1e-3f);
  EXPECT_NEAR(tracker->MinsPlayingCurrentLevel(), 2.5f, 1e-3f);
  tracker->OnLevelFinished("Level1");
  EXPECT_NEAR(tracker->SavedTotalGameTimeMins(), 2.5f, 1e-3f);
}

}  // namespace

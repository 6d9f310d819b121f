#include "platform/services/analytics/TimeTracker.h"
#include "engine/storage/TempDataRoot.h"
#include "support/EngineTest.h"

namespace {

class TimeTrackerTest : public EngineTest {
 protected:
  TimeTracker* AddTracker() { return Make("GlobalComponents")->AddComponent<TimeTracker>(); }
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
  DestroyImmediate(tracker->gameObject());
  EXPECT_NEAR(AddTracker()->timeData.GetFloat("TotalGameTimeMins"), 1.5f, 1e-3f);  // saved in its store
}

}  // namespace

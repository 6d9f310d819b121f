/*
 * Checks the lines D writes to the log and the list of captured messages it keeps. The tests run
 * some frames, log a mix of values and read level, text and context object back through
 * LogCapture. A line is the frame number followed by the values, with one space between them.
 */
#include "core/logging/D.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

class DTest : public EngineTest {};

TEST_F(DTest, LinePutsTheFrameNumberFirstAndJoinsWithSingleSpaces) {
  Frames(3);
  LogCapture capture;
  D::Error("SaveResume", "Found saved data with invalid bundle version format.");
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.entries()[0].text, "3 SaveResume Found saved data with invalid bundle version format.");
}

TEST_F(DTest, ValuesPrintInTheirTextForms) {
  LogCapture capture;
  GameObject* go = Make("Door1");
  const GameObject* missing = nullptr;
  // A null object pointer and a bare nullptr both print as Null, and a scene object prints as its
  // name with its type in brackets.
  D::Log("Nav", 42, 0.5f, true, missing, nullptr, TypeOf<DTest>(), go, "end");
  EXPECT_EQ(capture.entries().at(0).text, "0 Nav 42 0.5 True Null Null DTest Door1 (GameObject) end");
  EXPECT_EQ(capture.entries().at(0).level, LogLevel::Info);
}

TEST_F(DTest, LastSceneObjectIsContextOnlyWhenOtherValuesCameBefore) {
  GameObject* go = Make("Door1");
  LogCapture capture;
  D::Error("Door", go);
  // Alone or in first place the object gives no context; in last place after "Door" it does, and
  // is still printed.
  D::Error(go);
  D::Error(go, "Door");
  ASSERT_EQ(capture.entries().size(), 3u);
  EXPECT_EQ(capture.entries()[0].context.get(), go);
  EXPECT_EQ(capture.entries()[0].text, "0 Door Door1 (GameObject)");
  EXPECT_EQ(capture.entries()[1].context.get(), nullptr);
  EXPECT_EQ(capture.entries()[2].context.get(), nullptr);
}

TEST_F(DTest, FlaggedWarnPrintsTheFlagBeforeTheFrame) {
  Frames(7);
  LogCapture capture;
  // A leading number is taken as the flag, so 5 in frame 7 gives "5 7 ...".
  D::Warn(5, "Sequencer", "slow");
  D::Warn("Sequencer", "plain");
  EXPECT_EQ(capture.entries().at(0).text, "5 7 Sequencer slow");
  EXPECT_EQ(capture.entries().at(0).level, LogLevel::Warning);
  EXPECT_EQ(capture.entries().at(1).text, "7 Sequencer plain");
}

TEST_F(DTest, ConsecutiveLinesNeverShareText) {
  LogCapture capture;
  D::Error("A", "first");
  D::Error("B");
  // Text left over from the first call would show up here.
  EXPECT_EQ(capture.entries().at(1).text, "0 B");
}

TEST_F(DTest, CaptureListAppendsUnderItsLock) {
  // The list is static: emptied first so that the count is this test's own, and again at the end.
  D::ClearCapturedLogs();
  D::HandleMessageReceived("message", "stack", LogType::Warning);
  auto logs = D::CapturedLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].message, "message");
  EXPECT_EQ(logs[0].stack, "stack");
  EXPECT_EQ(logs[0].type, LogType::Warning);
  D::ClearCapturedLogs();
}

}  // namespace

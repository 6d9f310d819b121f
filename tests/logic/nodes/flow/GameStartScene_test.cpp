/*
 * Builds a scene from a fixture file and steps it frame by frame, with no play call of its own.
 * The statuses of the start, delay and nav input nodes show how far the chain has come, and the
 * NavInput flag shows its effect.
 */
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/general/Delay.h"
#include "logic/nodes/general/InputSwitchNodes.h"
#include "support/EngineTest.h"
#include "world/input/NavInput.h"

namespace {

using namespace GameLogic;

class GameStartSceneTest : public EngineTest {};

// A level script with nobody to start it: game start, a half-second wait, then tap-to-walk off.
TEST_F(GameStartSceneTest, TheScenesScriptPlaysByItselfFromItsFirstFrameOnce) {
  RegisterContentTypes();
  const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/logic/GameStartGraph.scene.json";
  auto data = ContentRoot::ReadJson(file);
  ASSERT_TRUE(data);
  LogCapture capture;
  ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
  auto* start = FindObjectOfType<GameStartNode>();
  auto* delay = FindObjectOfType<Delay>();
  auto* navOff = FindObjectOfType<NavInputNode>();
  ASSERT_TRUE(start && delay && navOff);
  EXPECT_EQ(delay->time, 0.5f);

  Frame();
  EXPECT_EQ(start->status, Node::Status::Finish);
  EXPECT_EQ(delay->status, Node::Status::Running);
  EXPECT_TRUE(NavInput::Instance()->enableNavInput());

  // Thirty default frames of 1/60 s make up the 0.5 s the delay waits for.
  Frames(30);
  EXPECT_EQ(navOff->status, Node::Status::Finish);
  EXPECT_FALSE(NavInput::Instance()->enableNavInput());

  // Turning the input on by hand exposes a second run: 60 frames are 1 s, time enough for the 0.5
  // s wait to pass and switch it off again.
  NavInput::Instance()->EnableNavInput();
  Frames(60);
  EXPECT_TRUE(NavInput::Instance()->enableNavInput());  // played once only
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

}  // namespace

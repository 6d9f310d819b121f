/*
 * Loads a graph stored as scene data and plays it, to show that names, ids, the stop behaviour and
 * the links between nodes survive the reading. The scene is built and given a frame before its
 * nodes are looked up and the bookmark is played.
 */
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "logic/SequencerService.h"
#include "logic/nodes/ConditionalStop.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;

class GraphSceneTest : public EngineTest {};

TEST_F(GraphSceneTest, GraphFromSceneDataPlaysWithItsAuthoredFields) {
  // Must come before the build, which finds the components' classes by their registered names.
  RegisterContentTypes();
  const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/logic/StopGraph.scene.json";
  auto data = ContentRoot::ReadJson(file);
  ASSERT_TRUE(data);
  LogCapture capture;
  EXPECT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
  Frame();

  auto* bookmark = FindObjectOfType<Bookmark>();
  auto* stop = FindObjectOfType<ConditionalStop>();
  ASSERT_TRUE(bookmark && stop);
  EXPECT_EQ(bookmark->name, "Begin");
  EXPECT_EQ(bookmark->Id(), "bm-1");
  EXPECT_EQ(stop->behaviour, ConditionalStop::Behaviour::Stop);
  ASSERT_EQ(bookmark->childNodes().size(), 1u);

  SequencerService::Instance()->PlayFromBookmark(bookmark);
  EXPECT_EQ(stop->status, Node::Status::Stop);  // an empty And condition holds
  EXPECT_TRUE(bookmark->HasFinishedPlaying());
}

}  // namespace

#include "core/flow/FlowTestSupport.h"
#include "engine/reflect/TypeRegistry.h"
#include "logic/GraphBuilder.h"

namespace flow_test {
namespace {

using logic_test::Instant;

// Stand-ins for the node catalogue's kinds, registered under their names.
class PostTitle : public Instant {};
class PostTitleFastForward : public Instant {};
class TouchInput : public Instant {};
class TouchInputVariant : public TouchInput {};

class PostTitleNodesTest : public logic_test::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    TypeRegistry& types = TypeRegistry::Get();
    types.Register<PostTitle>("GameLogic.PostTitleNode").Base<GameLogic::TaskNode>();
    types.Register<PostTitleFastForward>("GameLogic.PostTitleInFastForwardNode").Base<GameLogic::TaskNode>();
    types.Register<TouchInput>("GameLogic.TouchInputNode").Base<GameLogic::TaskNode>();
    types.Register<TouchInputVariant>("Test.TouchInputVariant").Base<TouchInput>();
    SceneResume::needsToPlayPostTitleSequence = true;
  }
  void TearDown() override {
    SceneResume::needsToPlayPostTitleSequence = true;
    GraphTest::TearDown();
  }
};

TEST_F(PostTitleNodesTest, ATouchInputChildTakesOverAndTheFastForwardNodeStaysIdle) {
  auto* post = AddNode<PostTitle>("post");
  Connect(post, AddNode<TouchInput>("touch"));
  auto* fastForward = AddNode<PostTitleFastForward>("ff");
  StartGraph();
  EXPECT_TRUE(StartSequence::PlayPostTitleNodes());
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"post", "touch"}));
  EXPECT_EQ(fastForward->status, GameLogic::Node::Status::Idle);
}

TEST_F(PostTitleNodesTest, WithoutATouchInputChildTheFastForwardNodePlaysToo) {
  auto* post = AddNode<PostTitle>("post");
  Connect(post, AddNode<TouchInputVariant>("variant"));  // a subclass does not count
  AddNode<PostTitleFastForward>("ff");
  StartGraph();
  EXPECT_TRUE(StartSequence::PlayPostTitleNodes());
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"post", "variant", "ff"}));
}

TEST_F(PostTitleNodesTest, AResumedSceneSkipsThePostTitleNodes) {
  AddNode<PostTitle>("post");
  StartGraph();
  SceneResume::needsToPlayPostTitleSequence = false;
  EXPECT_FALSE(StartSequence::PlayPostTitleNodes());  // and there is no fast-forward node
  EXPECT_TRUE(logic_test::g_trace.empty());
}

}  // namespace
}  // namespace flow_test

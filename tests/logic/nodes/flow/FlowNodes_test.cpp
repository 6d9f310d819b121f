/*
 * Checks the nodes that tie a script to the game around it: the one that starts a script on the
 * first frame, and those that ask for sign-in, report an achievement or hide the pause menu. Their
 * effects land in static state or on other objects, so the tests look at those as well as at the
 * node's status. The static part would outlive a test and is reset in TearDown. Traced nodes show
 * in g_trace which scripts went on.
 */
#include "core/cloud/SocialAchievements.h"
#include "core/levels/LoadingScene.h"
#include "core/startup/GameStart.h"
#include "frontend/menus/PauseMenuController.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/HidePauseMenuNode.h"
#include "logic/nodes/flow/PostAchievementNode.h"
#include "logic/nodes/flow/SocialSignIn.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using Trace = std::vector<std::string>;

class FlowNodesTest : public GraphTest {
 protected:
  void TearDown() override {
    LoadingScene::ResetState();
    SocialAchievements::ClearReports();
    GraphTest::TearDown();
  }
  // The traced node "a" stands for the whole script: one "a" in g_trace means it played once, two
  // would mean it started again.
  GameStartNode* AddGameStart() {
    auto* node = AddNode<GameStartNode>("start");
    Connect(node, AddNode<Instant>("a"));
    return node;
  }
};

// --- GameStartNode

TEST_F(FlowNodesTest, GameStartPlaysItsScriptOnTheFirstFrameOnly) {
  auto* start = AddGameStart();
  Frame();
  EXPECT_EQ(g_trace, Trace{"a"});
  EXPECT_EQ(start->status, Status::Finish);
  EXPECT_TRUE(start->AreConditionsMet());  // still within its first two frames
  Frames(5);
  EXPECT_EQ(g_trace, Trace{"a"});
  EXPECT_FALSE(start->AreConditionsMet());
}

TEST_F(FlowNodesTest, GameStartWaitsForTheFirstFrameAfterAFastForward) {
  AddGameStart();
  {
    ScopedFastForward fastForward;
    // Frames passed in fast-forward neither play the script nor use up its start, so it plays on
    // the first normal frame after them.
    Frames(3);
    EXPECT_TRUE(g_trace.empty());
  }
  Frame();
  EXPECT_EQ(g_trace, Trace{"a"});
  Frames(3);
  EXPECT_EQ(g_trace, Trace{"a"});
}

// A resume replays the game-start node one node at a time; it must not play itself again afterwards.
TEST_F(FlowNodesTest, AReplayedGameStartNeverPlaysItself) {
  auto* start = AddGameStart();
  {
    ScopedFastForward fastForward;
    Frame();
    // Playing the node isolated finishes it without following its connection, so "a" is not
    // traced. The frames after the fast-forward must not trace it either.
    service->PlayNodeIsolated(start);
    EXPECT_EQ(start->status, Status::Finish);
  }
  Frames(3);
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(start->AreConditionsMet());
}

// --- small flow nodes

TEST_F(FlowNodesTest, SocialSignInAsksTheNextLoadingScreenToSignIn) {
  auto* signIn = AddNode<SocialSignIn>("signIn");
  StartGraph();
  ASSERT_FALSE(LoadingScene::attemptSignIn);
  service->PlayFromNode(signIn);
  EXPECT_TRUE(LoadingScene::attemptSignIn);
  EXPECT_EQ(signIn->status, Status::Finish);
}

TEST_F(FlowNodesTest, PostAchievementReportsCompletionEvenForAnEmptyId) {
  auto* post = AddNode<PostAchievementNode>("post");
  StartGraph();
  for (const std::string id : {"ACH_FIRST_DOOR", ""}) {
    // Cleared in each pass, so the single report expected below is the one from this id.
    SocialAchievements::ClearReports();
    post->achievementId = id;
    service->PlayFromNode(post);
    EXPECT_EQ(post->status, Status::Finish);
    ASSERT_EQ(SocialAchievements::reports().size(), 1u);
    EXPECT_EQ(SocialAchievements::reports().front().achievementId, id);
    EXPECT_EQ(SocialAchievements::reports().front().progress, 100.0);
  }
}

TEST_F(FlowNodesTest, HidePauseMenuStopsTheMenusInputAndPlaysItsHidingScript) {
  GameObject* menuObject = Make("PauseMenu");
  auto* group = menuObject->AddComponent<UICanvasGroup>();
  auto* menu = menuObject->AddComponent<PauseMenuController>();
  auto* hide = AddNode<Bookmark>("HideAll");
  // The menu's hiding script is an ordinary bookmark chain, so the traced node behind it proves
  // that the menu played it.
  Connect(hide, AddNode<Instant>("hidden"));
  menu->mainCanvasGroup = group;
  menu->hideEntirePauseMenuBookmark = hide;
  auto* node = AddNode<HidePauseMenuNode>("hideMenu");
  StartGraph();
  service->PlayFromNode(node);
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_FALSE(group->interactable);
  EXPECT_EQ(g_trace, Trace{"hidden"});
}

TEST_F(FlowNodesTest, HidePauseMenuWithoutAPauseMenuFails) {
  auto* node = AddNode<HidePauseMenuNode>("hideMenu");
  Connect(node, AddNode<Instant>("after"));
  StartGraph();
  LogCapture capture;
  service->PlayFromNode(node);
  EXPECT_EQ(node->status, Status::Error);
  EXPECT_TRUE(capture.Contains("no pause menu"));
  // The node ends in Error, yet the script continues past it.
  EXPECT_EQ(g_trace, Trace{"after"});
}

}  // namespace
}  // namespace logic_test

/*
 * Covers small script nodes: waiting, logging, switching objects and inputs, and setting values on
 * components. Many tests play a node directly and look at the object it changed. Others use
 * AddPlayed to put it between a bookmark and a tracing node, so that g_trace shows whether the
 * script went on. StartGraph is called after nodes are added and before the service plays them.
 * Delay is the one node here that needs frames to finish; the others end inside the play call.
 */
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/ui/UIService.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/general/AnimationTriggerNode.h"
#include "logic/nodes/general/ChangeMaterial.h"
#include "logic/nodes/general/DebugLog.h"
#include "logic/nodes/general/Delay.h"
#include "logic/nodes/general/InputSwitchNodes.h"
#include "logic/nodes/general/ObjectActivator.h"
#include "logic/nodes/general/SetCanvasGroupInteractable.h"
#include "movers/input/InputService.h"
#include "support/ScopedFastForward.h"
#include "world/input/NavInput.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using Trace = std::vector<std::string>;

class GeneralNodesTest : public GraphTest {
 protected:
  // Start -> node -> "after": plays the node and reports whether its children started.
  template <class T>
  T* AddPlayed(const std::string& label = "node") {
    // Each call replaces the start member, so it refers to the newest chain. Chains built earlier
    // in the same test stay in the graph but are not played through it.
    start = AddNode<Bookmark>("Start");
    auto* node = AddNode<T>(label);
    Connect(start, node);
    Connect(node, AddNode<Instant>("after"));
    return node;
  }
  // The whole trace is compared, so a child that ran twice fails as well. A test that plays
  // several chains must clear g_trace in between.
  bool AfterRan() const { return g_trace == Trace{"after"}; }

  Bookmark* start = nullptr;
};

// --- Delay

TEST_F(GeneralNodesTest, DelayInSecondsFinishesOnTheFirstTickAtWhichTheTimeHasPassed) {
  auto* delay = AddPlayed<Delay>();
  StartGraph();
  service->PlayFromBookmark(start);
  EXPECT_EQ(delay->status, Status::Running);
  // Three steps give 0.75 s. A quarter has an exact binary form, so the fourth step lands on 1 s
  // without rounding, and reaching the time has to be enough to finish.
  Frames(3, 0.25f);
  EXPECT_EQ(delay->status, Status::Running);
  Frame(0.25f);  // exactly 1 s
  EXPECT_EQ(delay->status, Status::Finish);
  EXPECT_TRUE(AfterRan());
}

TEST_F(GeneralNodesTest, DelayFollowsScaledTime) {
  auto* delay = AddPlayed<Delay>();
  StartGraph();
  service->PlayFromBookmark(start);
  Time::SetTimeScale(0.5f);
  Frames(7, 0.25f);  // 1.75 s of frames, 0.875 s of game time
  EXPECT_EQ(delay->status, Status::Running);
  // The eighth frame brings the game time to 8 x 0.25 x 0.5 = 1 s, the delay's default length.
  Frame(0.25f);
  EXPECT_EQ(delay->status, Status::Finish);
  // The time scale is global and would slow down later tests. Failed EXPECT checks do not leave
  // the test, so this line is still reached.
  Time::SetTimeScale(1.0f);
}

TEST_F(GeneralNodesTest, DelayInFramesWaitsForMoreFramesThanItsTime) {
  auto* delay = AddPlayed<Delay>();
  delay->timeUnits = Delay::TimeUnit::Frames;
  delay->time = 2;
  StartGraph();
  service->PlayFromBookmark(start);
  // The count must exceed the time: with a time of 2, two frames are not enough and the third is.
  Frames(2);
  EXPECT_EQ(delay->status, Status::Running);
  Frame();  // the third frame since it started
  EXPECT_EQ(delay->status, Status::Finish);
}

TEST_F(GeneralNodesTest, DelayInFastForwardFinishesInsideThePlayCall) {
  auto* delay = AddPlayed<Delay>();
  delay->time = 100.0f;
  StartGraph();
  // Lives until the end of the test, so the checks below also run in fast-forward. No frame is
  // stepped, which leaves the play call itself to get through the 100 s.
  ScopedFastForward fastForward;
  service->PlayFromBookmark(start);
  EXPECT_EQ(delay->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
  EXPECT_TRUE(AfterRan());
}

// --- DebugLog

TEST_F(GeneralNodesTest, DebugLogWritesOnlyErrorLines) {
  struct Case {
    DebugLog::LogType type;
    std::size_t errors;
  };
  for (const Case& c :
       {Case{DebugLog::LogType::Normal, 0}, Case{DebugLog::LogType::Warning, 0}, Case{DebugLog::LogType::Error, 1}}) {
    auto* log = AddNode<DebugLog>("log");
    log->log = "door jammed";
    log->logType = c.type;
    StartGraph();
    // A fresh capture in each pass keeps the counts separate; a shared one would carry lines over
    // from one case to the next.
    LogCapture capture;
    service->PlayFromNode(log);
    EXPECT_EQ(log->status, Status::Finish);
    EXPECT_EQ(capture.Count(LogLevel::Error, "DebugLog: door jammed"), c.errors) << static_cast<int>(c.type);
    // Even the Warning type leaves nothing at warning level, so its text does not turn up under
    // another severity.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  }
}

// --- ObjectActivator

TEST_F(GeneralNodesTest, ObjectActivatorSwitchesItsTargetBothWays) {
  GameObject* door = Make("Door");
  auto* activator = AddNode<ObjectActivator>("off");
  activator->target = door;
  StartGraph();
  service->PlayFromNode(activator);  // Deactivate by default
  EXPECT_FALSE(door->activeSelf());
  activator->action = ObjectActivator::Action::Activate;
  // Playing the same node again shows that a finished node can be restarted and that it reads its
  // action on every play.
  service->PlayFromNode(activator);
  EXPECT_TRUE(door->activeSelf());
  EXPECT_EQ(activator->status, Status::Finish);
}

// Missing authored references: a logged error, status Error, and the script goes on.
TEST_F(GeneralNodesTest, ObjectActivatorWithoutTargetFailsAndTheScriptGoesOn) {
  auto* activator = AddPlayed<ObjectActivator>();
  GameObject* door = Make("Door");
  activator->target = door;
  // The target was assigned and then destroyed, so the node has to treat a reference to a dead
  // object like one that was never set.
  DestroyImmediate(door);
  StartGraph();
  LogCapture capture;
  service->PlayFromBookmark(start);
  EXPECT_EQ(activator->status, Status::Error);
  EXPECT_TRUE(capture.Contains("ObjectActivator has no target"));
  EXPECT_TRUE(AfterRan());
}

TEST_F(GeneralNodesTest, NodesWithMissingReferencesFailWithALogAndLetTheScriptGoOn) {
  struct Case {
    const char* kind;
    std::function<TaskNode*()> add;
    const char* log;
  };
  // The nodes keep their default, unset references, and the scene holds no UI, touch or nav
  // service. The lambdas delay creation, so each node and its chain are added only when their case
  // runs.
  const std::vector<Case> cases = {
      {"SetCanvasGroupInteractable", [&] { return AddPlayed<SetCanvasGroupInteractable>(); }, "no canvas group"},
      {"AnimationTriggerNode", [&] { return AddPlayed<AnimationTriggerNode>(); }, "no animator"},
      {"ChangeMaterial", [&] { return AddPlayed<ChangeMaterial>(); }, "needs both a renderer and a material"},
      {"UIInputNode", [&] { return AddPlayed<UIInputNode>(); }, "no UIService"},
      {"TouchInputNode", [&] { return AddPlayed<TouchInputNode>(); }, "Service is null"},
      {"NavInputNode", [&] { return AddPlayed<NavInputNode>(); }, "no NavInput"},
  };
  for (const Case& c : cases) {
    // Without this, the entry from the previous case would remain and AfterRan would see two of
    // them.
    g_trace.clear();
    TaskNode* node = c.add();
    // Needed in every pass, because the case has just added new nodes to the graph.
    StartGraph();
    LogCapture capture;
    service->PlayFromBookmark(start);
    EXPECT_EQ(node->status, Status::Error) << c.kind;
    EXPECT_TRUE(capture.Contains(c.log)) << c.kind << "\n" << capture.Dump();
    EXPECT_TRUE(AfterRan()) << c.kind;
  }
}

// --- settings that finish at once

TEST_F(GeneralNodesTest, SetCanvasGroupInteractableWritesTheFlag) {
  auto* group = Make("Menu")->AddComponent<UICanvasGroup>();
  auto* node = AddNode<SetCanvasGroupInteractable>("set");
  node->canvasGroup = group;
  node->interactable = false;
  StartGraph();
  service->PlayFromNode(node);
  EXPECT_FALSE(group->interactable);
  node->interactable = true;
  // The second play writes the opposite value, which rules out a node that can only switch the
  // flag off.
  service->PlayFromNode(node);
  EXPECT_TRUE(group->interactable);
}

TEST_F(GeneralNodesTest, AnimationTriggerNodeSetsItsTrigger) {
  auto* animator = Make("Gate")->AddComponent<Animator>();
  auto* node = AddNode<AnimationTriggerNode>("trigger");
  node->animator = animator;
  node->triggerToPlay = "open";
  StartGraph();
  service->PlayFromNode(node);
  EXPECT_EQ(node->status, Status::Finish);
  // ASSERT stops the test here if nothing was written, since front() on an empty list is
  // undefined.
  ASSERT_EQ(animator->writes().size(), 1u);
  EXPECT_EQ(animator->writes().front().id, Animator::StringToHash("open"));
  EXPECT_EQ(animator->writes().front().kind, AnimatorParameterKind::Trigger);
}

TEST_F(GeneralNodesTest, ChangeMaterialSwapsTheSharedMaterial) {
  Material before;
  Material after;
  auto* renderer = Make("Block")->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(&before);
  auto* node = AddNode<ChangeMaterial>("swap");
  node->rendererTarget = renderer;
  node->materialToChangeTo = &after;
  StartGraph();
  ScopedFastForward fastForward;  // the same at once
  service->PlayFromNode(node);
  EXPECT_EQ(renderer->sharedMaterial(), &after);
  EXPECT_EQ(node->status, Status::Finish);
}

TEST_F(GeneralNodesTest, InputSwitchNodesSwitchTheirInputBothWays) {
  GameObject* blocker = Make("Blocker");
  // The blocker covers the UI while it is active, so input starts out unblocked.
  blocker->SetActive(false);
  auto* ui = Make("UI")->AddComponent<UIService>();
  ui->inputBlockerCanvas = blocker;
  auto* input = Make("Input")->AddComponent<InputService>();
  auto* nav = Make("Nav")->AddComponent<NavInput>();
  auto* uiNode = AddNode<UIInputNode>("ui");
  auto* touchNode = AddNode<TouchInputNode>("touch");
  auto* navNode = AddNode<NavInputNode>("nav");
  StartGraph();

  // Off comes first, so the second pass has a real change to make and does not merely find the
  // inputs already on.
  for (bool enable : {false, true}) {
    uiNode->enable = touchNode->enable = navNode->enable = enable;
    for (TaskNode* node : std::vector<TaskNode*>{uiNode, touchNode, navNode}) {
      service->PlayFromNode(node);
      EXPECT_EQ(node->status, Status::Finish) << node->name;
    }
    // The UI flag has the opposite sense: disabling the input must raise the blocker, and enabling
    // it must take it away.
    EXPECT_EQ(ui->isInputBlocked(), !enable);
    EXPECT_EQ(input->isEnabled(), enable);
    EXPECT_EQ(nav->enableNavInput(), enable);
  }
}

}  // namespace
}  // namespace logic_test

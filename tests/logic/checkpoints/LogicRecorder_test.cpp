/*
 * Checks what the recorder counts as critical, when a reached checkpoint gets its safe copy, and
 * how the result is written as text. The graph and the start scripts are walked during the first
 * frame, so each test that uses the fixture's recorder builds its graph before that frame.
 * Critical actions go into a scratch history; one that completes a checkpoint leaves a flush
 * pending, and a later frame moves the scratch into the safe history once the scripts rest. The
 * progress object shows the resulting checkpoint number.
 */
#include "logic/checkpoints/LogicRecorder.h"

#include "logic/checkpoints/ResumeTestSupport.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/nodes/general/PlayBookmark.h"
#include "support/ScopedFastForward.h"

namespace checkpoint_test {
namespace {

using LogicRecorderTest = ResumeTest;

std::vector<std::string> IdsOf(const std::vector<Node*>& nodes) {
  std::vector<std::string> ids;
  for (const Node* node : nodes) ids.push_back(node->Id());
  return ids;
}

TEST_F(LogicRecorderTest, CriticalTriggersAndNodesComeFromTheGraphTheBookmarksItNamesAndTheStartScripts) {
  // The lever's script hands over to a shared one through a PlayBookmark node, which is not critical itself.
  Trigger* lever = AddTrigger("Lever", "lever");
  lever->OnAction = AddScriptNode<Bookmark>("lever-on");
  auto* handOver = AddScriptNode<PlayBookmark>("hand-over");
  // The hand-over names its bookmark in a field, not by a connection, so the walk has to follow
  // this field as well as the outputs.
  handOver->bookmark = AddScript("shared", {"shared-step"});
  Connect(lever->OnAction.get(), handOver);
  Connect(handOver, AddScriptNode<ScriptProbe>("after-hand-over"));
  // A trigger named twice: the first trigger node decides that its off-bookmark is the one followed.
  Trigger* plate = AddTrigger("Plate", "plate");
  plate->OnAction = AddScript("plate-on", {"pressed"});
  plate->OffAction = AddScript("plate-off", {"released"});
  Trigger* stranger = AddScriptedTrigger("stranger", {"stranger-step"});
  AddCheckpoint("first", {lever});
  AddCheckpoint("second", {plate}, TriggerAction::Off);
  // Asks for On where the checkpoint above asked for Off. The earlier node has already decided, so
  // this one adds neither a second entry for the plate nor its on-script.
  AddTriggerNode("plate again", plate, TriggerAction::On);
  Connect(AddScriptNode<GameStartNode>("start"), AddScriptNode<ScriptProbe>("intro"));
  Connect(AddScriptNode<PostTitleNode>("post-title"), AddScriptNode<ScriptProbe>("after-title"));
  Frame();

  EXPECT_EQ(recorder().criticalTriggers(), (std::vector<Trigger*>{lever, plate}));
  // The order is that of the walk. hand-over itself is left out, but the bookmark it names and the
  // node below it are both in, the bookmark's nodes first. The start scripts follow the trigger
  // scripts.
  EXPECT_EQ(IdsOf(recorder().criticalNodes()),
            (std::vector<std::string>{"lever-on", "shared", "shared-step", "after-hand-over", "plate-off", "released",
                                      "start", "intro", "post-title", "after-title"}));

  // Only critical triggers and nodes are recorded: not the plate's on-script, not the stranger's.
  lever->ForceOnAction();
  plate->ForceOnAction();
  stranger->ForceOnAction();
  Frames(3);
  // Some records may be flushed already and others still in the scratch, so the two are joined.
  // Sorting removes the play order, which is not tested here.
  std::vector<std::string> nodes = NodeIds(recorder().safeNodeHistory());
  for (const std::string& id : NodeIds(recorder().scratchNodeHistory())) nodes.push_back(id);
  std::sort(nodes.begin(), nodes.end());
  // plate-off is critical but absent, because the plate was forced on and its off-script did not
  // run. The plate itself still appears among the triggers below.
  EXPECT_EQ(nodes, (std::vector<std::string>{"after-hand-over", "intro", "lever-on", "shared", "shared-step", "start"}));
  std::vector<std::string> triggers = TriggerIds(recorder().safeTriggerHistory());
  for (const std::string& id : TriggerIds(recorder().scratchTriggerHistory())) triggers.push_back(id);
  EXPECT_EQ(triggers, (std::vector<std::string>{"lever", "plate"}));
}

TEST_F(LogicRecorderTest, GraphsThatComeBackOnThemselvesAreWalkedOnce) {
  // A bookmark that plays itself again, a start script in a ring, and a checkpoint chain in a ring.
  Trigger* loop = AddTrigger("Loop", "loop");
  loop->OnAction = AddScriptNode<Bookmark>("loop-on");
  auto* again = AddScriptNode<PlayBookmark>("again");
  // The node plays the very bookmark it hangs from, so a walk that did not remember where it had
  // been would never end.
  again->bookmark = loop->OnAction.get();
  Connect(loop->OnAction.get(), again);
  auto* start = AddScriptNode<GameStartNode>("start");
  auto* ringA = AddScriptNode<ScriptProbe>("ring-a");
  auto* ringB = AddScriptNode<ScriptProbe>("ring-b");
  Connect(start, ringA);
  Connect(ringA, ringB);
  Connect(ringB, ringA);
  Trigger* other = AddTrigger("Other", "other");
  auto* upper = AddTriggerNode("upper", other);
  auto* lower = AddTriggerNode("lower", loop);
  auto* checkpoint = AddNode<CheckpointNode>("ring");
  checkpoint->SetId("ring");
  Chain({upper, lower, checkpoint});
  // Going up from the checkpoint the walk meets lower, then upper, then lower again. It stops
  // there with one error and keeps both trigger ids.
  Connect(lower, upper);

  LogCapture capture;
  Frame();
  EXPECT_EQ(IdsOf(recorder().criticalNodes()), (std::vector<std::string>{"loop-on", "start", "ring-a", "ring-b"}));
  ASSERT_EQ(recorder().checkpoints().size(), 1u);
  EXPECT_EQ(recorder().checkpoints()[0].triggerIds.size(), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Error, "loops back on itself"), 1u) << capture.Dump();
}

TEST_F(LogicRecorderTest, AChainEndsAtTheCheckpointAboveItThatIsUsedForResumeAndAtATriggerNodeWithoutATrigger) {
  Trigger* lever = AddTrigger("Lever", "lever");
  Trigger* plate = AddTrigger("Plate", "plate");
  Trigger* bell = AddTrigger("Bell", "bell");
  auto* unused = AddNode<CheckpointNode>("unused");
  unused->useForSaveResume = false;
  auto* first = AddNode<CheckpointNode>("first");
  first->SetId("first");
  auto* second = AddNode<CheckpointNode>("second");
  second->SetId("second");
  auto* third = AddNode<CheckpointNode>("third");
  third->SetId("third");
  auto* broken = AddTriggerNode("broken", nullptr);
  // Walking up from each checkpoint: first collects plate, passes unused and collects lever;
  // second collects bell and stops at first; third collects bell and stops at broken, so it does
  // not get as far as second.
  Chain({AddTriggerNode("lever", lever), unused, AddTriggerNode("plate", plate), first, AddTriggerNode("bell", bell),
         second, broken, AddTriggerNode("bell again", bell), third});

  LogCapture capture;
  Frame();
  const std::vector<Checkpoint>& checkpoints = recorder().checkpoints();
  ASSERT_EQ(checkpoints.size(), 3u);  // the unused one is not recorded
  std::vector<std::vector<std::string>> triggers;
  for (const Checkpoint& checkpoint : checkpoints) {
    triggers.emplace_back();
    for (const auto& [id, acted] : checkpoint.triggerIds) triggers.back().push_back(id);
  }
  // The unused checkpoint does not end the first chain; the broken trigger node ends the third's walk.
  EXPECT_EQ(triggers, (std::vector<std::vector<std::string>>{{"lever", "plate"}, {"bell"}, {"bell"}}));
  EXPECT_EQ(capture.Count(LogLevel::Error, "Checkpoint has a trigger node with a null trigger"), 1u) << capture.Dump();
  // The one broken node is reported in two different messages, so each is counted on its own. The
  // name in brackets is that of the graph object.
  EXPECT_EQ(capture.Count(LogLevel::Error,
                          "Checkpoint sequencer (Checkpoints) contains a trigger node with a null trigger."),
            1u)
      << capture.Dump();
}

TEST_F(LogicRecorderTest, AReachedCheckpointTakesTheHistoriesIntoTheSafeCopyOnceTheScriptsRest) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  lever->OffAction = AddScript("lever-off", {"close"});
  Trigger* plate = AddScriptedTrigger("plate", {"lower"});
  Trigger* stranger = AddScriptedTrigger("stranger", {"noise"});
  AddCheckpoint("first", {lever});
  AddCheckpoint("second", {plate});
  Frame();

  stranger->ForceOnAction();  // never critical: not recorded
  lever->ForceOnAction();
  EXPECT_TRUE(recorder().pendingToFlushCheckpoint());
  EXPECT_EQ(recorder().scratchLastCheckpoint(), "first");
  EXPECT_TRUE(recorder().safeTriggerHistory().empty());
  Frame();
  EXPECT_FALSE(recorder().pendingToFlushCheckpoint());
  EXPECT_EQ(recorder().safeLastCheckpoint(), "first");
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), std::vector<std::string>{"lever"});
  EXPECT_EQ(NodeIds(recorder().safeNodeHistory()), (std::vector<std::string>{"lever-on", "open"}));
  EXPECT_TRUE(recorder().scratchTriggerHistory().empty());
  EXPECT_EQ(progress->currentCheckpoint(), 2);

  // Actions that complete nothing wait in the scratch until the next checkpoint.
  lever->ForceOffAction();
  Frame();
  EXPECT_EQ(TriggerIds(recorder().scratchTriggerHistory()), std::vector<std::string>{"lever"});
  plate->ForceOnAction();
  Frame();
  EXPECT_EQ(recorder().safeLastCheckpoint(), "second");
  // A flush appends and keeps repeats: lever on from the first checkpoint, then lever off and
  // plate on from the second.
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), (std::vector<std::string>{"lever", "lever", "plate"}));
  EXPECT_EQ(progress->currentCheckpoint(), 3);
}

TEST_F(LogicRecorderTest, OneActionThatCompletesTwoCheckpointsIsTakenOverTwoFrames) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  AddCheckpoint("near", {lever});
  AddCheckpoint("far", {lever});
  Frame();

  lever->ForceOnAction();
  // The increment rises by one for each checkpoint the action completes, which takes the number
  // from 1 to 1 + 2 = 3.
  EXPECT_EQ(recorder().checkpointIncrement(), 2);
  EXPECT_EQ(recorder().scratchLastCheckpoint(), "far");  // the later in list order
  Frame();
  // One reached checkpoint is marked as saved per frame, in list order. The first flush already
  // takes the whole scratch and the name far, so the second has nothing to add.
  EXPECT_TRUE(recorder().checkpoints()[0].hasBeenSaved);
  EXPECT_FALSE(recorder().checkpoints()[1].hasBeenSaved);
  EXPECT_EQ(recorder().safeLastCheckpoint(), "far");
  EXPECT_EQ(progress->currentCheckpoint(), 3);
  Frame();
  EXPECT_TRUE(recorder().checkpoints()[1].hasBeenSaved);
  EXPECT_EQ(recorder().safeNodeHistory().size(), 2u);  // nothing more: the second took empty scratch
  EXPECT_EQ(progress->currentCheckpoint(), 3);
}

TEST_F(LogicRecorderTest, NoSafeCopyIsTakenWhileTheSequencerPlaysAndACriticalNodeHasNotFinished) {
  Trigger* lever = AddTrigger("Lever", "lever");
  lever->OnAction = AddScriptNode<Bookmark>("lever-on");
  auto* wait = AddScriptNode<logic_test::Wait>("wait");
  wait->SetId("wait");
  wait->ticks = 3;
  Connect(lever->OnAction.get(), wait);
  Trigger* plate = AddScriptedTrigger("plate", {"idle-step"});  // critical and never played
  AddCheckpoint("first", {lever});
  AddCheckpoint("second", {plate});
  Frame();

  lever->ForceOnAction();
  int frames = 0;
  // The limit of 10 keeps a sequencer that does not come to rest from hanging the test. The check
  // runs before each frame, while the script is still playing.
  while (sequencerService->isPlaying() && frames < 10) {
    EXPECT_TRUE(recorder().safeTriggerHistory().empty()) << frames;
    Frame();
    ++frames;
  }
  // With ticks at 3 the sequencer is busy for three frames, and the safe copy is there as soon as
  // the third has run.
  EXPECT_EQ(frames, 3);
  // The wait has finished and the sequencer rests: the idle nodes no longer hold it back.
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), std::vector<std::string>{"lever"});
}

TEST_F(LogicRecorderTest, ACriticalActionWhileACheckpointWaitsForItsSafeCopyIsLoggedAndRecorded) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  Trigger* plate = AddScriptedTrigger("plate", {"lower"});
  AddCheckpoint("first", {lever});
  AddCheckpoint("second", {plate});
  Frame();

  lever->ForceOnAction();
  LogCapture capture;
  // No frame has run since the lever acted, so first is still pending. The plate's action is
  // logged as an error but kept, or the history would have a gap.
  plate->ForceOnAction();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Trying to publish a trigger when pending to save previous checkpoint to disk!"),
            1u)
      << capture.Dump();
  EXPECT_EQ(TriggerIds(recorder().scratchTriggerHistory()), (std::vector<std::string>{"lever", "plate"}));
}

TEST_F(LogicRecorderTest, ActionsDuringFastForwardAreRecordedWithoutRaisingTheCheckpointNumber) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  AddCheckpoint("first", {lever});
  Frame();
  {
    ScopedFastForward fastForward;
    lever->ForceOnAction();  // a trigger does not report what it does in fast-forward
    EXPECT_TRUE(recorder().scratchTriggerHistory().empty());
    save->PublishTrigger("lever", TriggerAction::On);  // the replay reports by id
  }
  EXPECT_TRUE(recorder().checkpoints()[0].hasBeenReached);
  // Reached by replay and not by play: the increment stays 0 and the number stays 1, yet the
  // history still moves to the safe copy on the next frame.
  EXPECT_EQ(recorder().checkpointIncrement(), 0);
  Frame();
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), std::vector<std::string>{"lever"});
  EXPECT_EQ(progress->currentCheckpoint(), 1);
}

TEST_F(LogicRecorderTest, TheResumeTextIsLaidOutLineByLine) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  Trigger* plate = AddScriptedTrigger("plate", {"lower"});
  AddCheckpoint("first", {lever, plate});
  Frame();
  lever->ForceOnAction();
  plate->ForceOnAction();
  Frame();

  // The layout is compared character by character. Every record and the root object end with a
  // comma before the closing brace, which strict JSON forbids; the next test shows that
  // JsonNode::Parse accepts it.
  EXPECT_EQ(recorder().BuildJson(),
            "{\"BundleVersion\": \"1.4.2\",\n"
            "\"Scene\": \"TestScene\",\n"
            "\"CheckpointData\": \"first\",\n"
            "\"TriggerData\": [ { \"path\": \" (lever)\",\"id\": \"lever\",\"action\": \"On\", },\n"
            "{ \"path\": \" (plate)\",\"id\": \"plate\",\"action\": \"On\", }],\n"
            "\"NodeData\": [ { \"path\": \"Script (lever-on)\",\"id\": \"lever-on\", },\n"
            "{ \"path\": \"Script (open)\",\"id\": \"open\", },\n"
            "{ \"path\": \"Script (plate-on)\",\"id\": \"plate-on\", },\n"
            "{ \"path\": \"Script (lower)\",\"id\": \"lower\", }],\n"
            "}");
}

TEST_F(LogicRecorderTest, IdsAndPathsThatHoldQuotesBackslashesOrControlCharactersAreEscaped) {
  // Holds quotes, a real backslash followed by the letters "now" (not a newline), and a tab. The
  // newline is in the trigger's name, which ends up in the path.
  const std::string id = "say \"hi\"\\now\t1";
  Trigger* lever = AddTrigger("Lever\n", id);
  lever->OnAction = AddScript("on", {"step"});
  AddCheckpoint("first", {lever});
  Frame();
  lever->ForceOnAction();
  Frame();

  const std::string text = recorder().BuildJson();
  // The x delimiter is needed because the path ends in a bracket followed by a quote, which would
  // close a plain raw string early.
  EXPECT_NE(text.find(R"x({ "path": " (Lever\n)","id": "say \"hi\"\\now\t1","action": "On", })x"), std::string::npos)
      << text;
  std::string error;
  // Reading the text back must give exactly the id and name that went in.
  const JsonNode root = JsonNode::Parse(text, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(root["TriggerData"][0]["id"].AsString(), id);
  EXPECT_EQ(root["TriggerData"][0]["path"].AsString(), " (Lever\n)");
}

TEST_F(LogicRecorderTest, WithoutACheckpointGraphNothingIsRecordedSavedOrLoaded) {
  LogicRecorder alone(nullptr);
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  AddCheckpoint("first", {lever});
  Frame();
  alone.Prepare();
  // This id and the next are critical in the fixture's graph, so the empty histories come from the
  // missing graph and not from unknown ids.
  alone.PublishTrigger("lever", TriggerAction::On);
  alone.PublishNode("open");
  EXPECT_FALSE(alone.isEnabled());
  EXPECT_TRUE(alone.scratchTriggerHistory().empty());
  EXPECT_TRUE(alone.scratchNodeHistory().empty());
  EXPECT_FALSE(alone.HasSomethingToSave());
  const JsonNode records = JsonNode::Parse(R"([{"id": "lever", "action": "On"}])");
  alone.Load("first", records, JsonNode::Array());
  EXPECT_FALSE(lever->triggered());
}

}  // namespace
}  // namespace checkpoint_test

/*
 * Checks how recorded trigger actions and script nodes are replayed in fast-forward, directly
 * through LogicPlayer and as part of a recorder's Load. Replayed actions are reported to the
 * recorder again, so its scratch history is rebuilt and the next checkpoint can take over the
 * whole of it. The tests read the outcome from the trigger flags, the global trace and the
 * recorder's histories. The fast-forward flag must be off again after each replay, even one that
 * stops early.
 */
#include "logic/checkpoints/LogicPlayer.h"
#include "core/RunFlags.h"

#include "engine/audio/AudioEngine.h"
#include "logic/checkpoints/ResumeTestSupport.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/triggers/FloorTriggerAudio.h"
#include "logic/triggers/FloorTriggerVisuals.h"

namespace checkpoint_test {
namespace {

using LogicPlayerTest = ResumeTest;

TEST_F(LogicPlayerTest, ForcedTriggersTakeTheirStateWithOrWithoutTheirBookmarksAndArePublishedAgain) {
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  lever->OffAction = AddScript("lever-off", {"close"});
  Trigger* hidden = AddScriptedTrigger("hidden", {"reveal"});
  hidden->gameObject()->SetActive(false);  // found all the same
  AddCheckpoint("first", {lever, hidden});
  Frame();

  const std::vector<TriggerRecording> recordings = {
      {"lever", TriggerAction::On}, {"ghost", TriggerAction::On}, {"hidden", TriggerAction::On}};
  LogCapture capture;
  // With false the triggers take their state but their bookmarks do not play, so the trace stays
  // empty. The unknown ghost is logged and skipped, and hidden, which comes after it, is still
  // forced.
  LogicPlayer::FastForwardTriggerRecordings(recordings, false);
  EXPECT_EQ(capture.Count(LogLevel::Error, "Couldn't Find Trigger in scene from id  ghost  possibly disabled"), 1u)
      << capture.Dump();
  EXPECT_TRUE(lever->triggered() && lever->hasBeenTriggered());
  EXPECT_TRUE(hidden->triggered());
  EXPECT_TRUE(logic_test::g_trace.empty());  // flags only
  EXPECT_FALSE(RunFlags::FASTFORWARD);
  EXPECT_EQ(TriggerIds(recorder().scratchTriggerHistory()), (std::vector<std::string>{"lever", "hidden"}));
  EXPECT_EQ(recorder().checkpointIncrement(), 0);  // reached in fast-forward

  // With true the bookmark of the forced action plays as well, here the off script.
  LogicPlayer::FastForwardTriggerRecordings(std::vector<TriggerRecording>{{"lever", TriggerAction::Off}}, true);
  EXPECT_FALSE(lever->triggered() || lever->hasBeenTriggered());
  EXPECT_EQ(logic_test::g_trace, std::vector<std::string>{"close (fast)"});
  EXPECT_FALSE(RunFlags::FASTFORWARD);
}

TEST_F(LogicPlayerTest, FloorPlatesShowTheForcedStateAtOnceWithoutASound) {
  Trigger* plate = AddScriptedTrigger("plate", {"press"});
  auto* audio = plate->gameObject()->AddComponent<FloorTriggerAudio>();
  audio->onEvent = "plate_down";
  auto* visuals = plate->gameObject()->AddComponent<FloorTriggerVisuals>();
  AddCheckpoint("first", {plate});
  Frame();
  ASSERT_TRUE(visuals->isUp());

  // Drops sounds posted so far, so that the check below sees only those that follow the forced
  // state.
  AudioEngine::Reset();
  LogicPlayer::FastForwardTriggerRecordings(std::vector<TriggerRecording>{{"plate", TriggerAction::On}}, false);
  EXPECT_FALSE(visuals->isUp());
  // A frame passes before the check, so a sound posted from a later update would show up too.
  Frame();
  EXPECT_TRUE(AudioEngine::PostedEvents().empty());
}

TEST_F(LogicPlayerTest, RecordedNodesPlayAloneInOrderUntilOneIsMissing) {
  // Critical through a post-title script: post -> a -> child, post -> b -> c.
  auto* post = AddScriptNode<PostTitleNode>("post");
  auto* a = AddScriptNode<ScriptProbe>("a");
  auto* b = AddScriptNode<ScriptProbe>("b");
  auto* c = AddScriptNode<ScriptProbe>("c");
  Connect(post, a);
  Connect(a, AddScriptNode<ScriptProbe>("child"));
  Connect(post, b);
  Connect(b, c);
  Frame();

  // The recording names b before a, while the graph connects a first; the recorded order is the
  // one that counts.
  LogicPlayer::FastForwardNodeRecordings(std::vector<NodeRecording>{{"b"}, {"a"}});
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"b (fast)", "a (fast)"}));  // no children started
  EXPECT_FALSE(RunFlags::FASTFORWARD);
  EXPECT_EQ(NodeIds(recorder().scratchNodeHistory()), (std::vector<std::string>{"b", "a"}));

  logic_test::g_trace.clear();
  LogCapture capture;
  // The unknown ghost ends the replay, so a runs and c does not. Trigger recordings differ here:
  // an unknown trigger is skipped and the rest goes on.
  LogicPlayer::FastForwardNodeRecordings(std::vector<NodeRecording>{{"a"}, {"ghost"}, {"c"}});
  EXPECT_EQ(capture.Count(LogLevel::Error, "Cannot find node with Id: ghost"), 1u) << capture.Dump();
  EXPECT_EQ(logic_test::g_trace, std::vector<std::string>{"a (fast)"});  // the rest is not replayed
  EXPECT_FALSE(RunFlags::FASTFORWARD);
}

TEST_F(LogicPlayerTest, TheNodeReplayFirstRePosesChunksMovedSinceTheLastFrame) {
  GeoChunk* chunk = Chunk(nullptr, {Vector3::zero});
  Frames(2);
  NavFace* face = chunk->geoFaceNavPairs.at(0).navFace;
  // No frame runs after this move, so the face's position has to be brought up to date by the
  // replay call itself, even with an empty list.
  chunk->transform()->SetPosition({0, 0, 4});
  LogicPlayer::FastForwardNodeRecordings({});
  EXPECT_NEAR(face->worldPosition.z, 4.0f, 1e-4f);
}

TEST_F(LogicPlayerTest, ALoadReplaysEverythingAndTheNextCheckpointTakesTheWholeHistory) {
  Mover* slider = Slider();
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  Trigger* plate = AddScriptedTrigger("plate", {"lower"});
  AddCheckpoint("first", {lever})->draggerDisplacements.push_back({slider, 2.0f});
  AddCheckpoint("second", {plate});
  Frame();

  const JsonNode triggers = JsonNode::Parse(R"([{"id": "lever", "action": "On"}])");
  const JsonNode nodes = JsonNode::Parse(R"([{"id": "lever-on"}, {"id": "open"}])");
  // Load takes the checkpoint id and both recordings. It replays the lever and the two nodes, then
  // the slider stands at the 2.0 that the first checkpoint holds.
  recorder().Load("first", triggers, nodes);
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 2.0f);
  EXPECT_TRUE(recorder().checkpoints()[0].hasBeenSaved);
  EXPECT_FALSE(recorder().pendingToFlushCheckpoint());
  // The replayed actions wait in the scratch history; the safe history stays empty until the next
  // checkpoint is reached in play.
  EXPECT_TRUE(recorder().safeTriggerHistory().empty());
  EXPECT_EQ(NodeIds(recorder().scratchNodeHistory()), (std::vector<std::string>{"lever-on", "open"}));
  Frame();
  EXPECT_TRUE(recorder().safeTriggerHistory().empty());  // the replayed checkpoint is not taken again
  EXPECT_EQ(progress->currentCheckpoint(), 1);

  plate->ForceOnAction();
  Frame();
  EXPECT_EQ(recorder().safeLastCheckpoint(), "second");
  // The lever comes from the load and the plate from play. The second checkpoint takes both, so
  // the history is complete and not just the part since the load.
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), (std::vector<std::string>{"lever", "plate"}));
  EXPECT_EQ(NodeIds(recorder().safeNodeHistory()), (std::vector<std::string>{"lever-on", "open", "plate-on", "lower"}));
  EXPECT_EQ(progress->currentCheckpoint(), 2);
}

TEST_F(LogicPlayerTest, ALoadWhoseCheckpointIsUnknownReplaysTheScriptsAndPlacesNothing) {
  Mover* slider = Slider();
  Trigger* lever = AddScriptedTrigger("lever", {"open"});
  AddCheckpoint("first", {lever})->draggerDisplacements.push_back({slider, 2.0f});
  Frame();

  LogCapture capture;
  recorder().Load("nowhere", JsonNode::Parse(R"([{"id": "lever", "action": "On"}])"),
                  JsonNode::Parse(R"([{"id": "open"}])"));
  EXPECT_EQ(capture.Count(LogLevel::Error, "Unable to find checkpoint with Id: nowhere"), 1u) << capture.Dump();
  EXPECT_TRUE(lever->triggered());
  // The lever is forced without its bookmark, or open would be traced twice: once from the lever's
  // script and once from the node record.
  EXPECT_EQ(logic_test::g_trace, std::vector<std::string>{"open (fast)"});
  // The 2.0 belongs to first, which was not asked for, so the slider stays at 0.
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 0.0f);
}

}  // namespace
}  // namespace checkpoint_test

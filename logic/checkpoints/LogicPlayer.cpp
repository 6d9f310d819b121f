/*
 * Brings a scene forward by replaying recorded triggers and nodes under RunFlags::FASTFORWARD.
 * Each recording is looked up by id among the scene's objects, applied, and published again if the
 * save service is valid. The two helpers for start and post-title nodes leave the flag set, so a
 * caller has to run one of the recording replays after them to clear it.
 */
#include "logic/checkpoints/LogicPlayer.h"

#include "core/RunFlags.h"
#include "core/logging/D.h"
#include "core/save/SaveService.h"
#include "core/util/ObjectUtil.h"
#include "logic/SequencerService.h"
#include "logic/nodes/flow/GameStartNode.h"
#include "logic/nodes/flow/PostTitleNodes.h"
#include "logic/triggers/FloorTriggerAudio.h"
#include "logic/triggers/FloorTriggerVisuals.h"
#include "logic/triggers/Trigger.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavService.h"

namespace GameLogic {

namespace {

// The flag is set before the sequencer is looked up, so it stays set even when there is no
// sequencer or no node of the kind.
template <class T>
void FastForwardNodesOfKind() {
  RunFlags::FASTFORWARD = true;
  SequencerService* sequencer = SequencerService::Instance();
  if (sequencer == nullptr) return;
  for (T* node : FindObjectsOfType<T>()) sequencer->PlayFromNode(node);
}

}  // namespace

void LogicPlayer::FastForwardTriggerRecordings(std::span<const TriggerRecording> recordings, bool playTriggerBookmark) {
  RunFlags::FASTFORWARD = true;
  // Gathered once for the whole list. Inactive triggers are included, so a recorded trigger on a
  // disabled object can still be found.
  const std::vector<Trigger*> triggers = ObjectUtil::FindObjectsOfTypeIncludingInactive<Trigger>();
  for (const TriggerRecording& recording : recordings) {
    Trigger* trigger = Trigger::FindTriggerById(recording.id, triggers);
    if (trigger == nullptr) {
      D::Error("Couldn't Find Trigger in scene from id ", recording.id, " possibly disabled");
      continue;
    }
    if (playTriggerBookmark)
      trigger->ForceTriggerWithAction(recording.action);
    else
      trigger->ForceTriggerWithoutPlayingNodes(recording.action);
    if (SaveService::IsValid()) SaveService::Instance()->PublishTrigger(recording.id, recording.action);
  }
  // Done once after the whole list, so plates show the final state, and before the flag is
  // cleared, so these updates still count as fast-forward.
  for (FloorTriggerVisuals* visuals : FindObjectsOfType<FloorTriggerVisuals>()) visuals->ForceUpdateVisualStatus();
  for (FloorTriggerAudio* audio : FindObjectsOfType<FloorTriggerAudio>()) audio->ForceSyncWithTrigger();
  RunFlags::FASTFORWARD = false;
}

void LogicPlayer::FastForwardNodeRecordings(std::span<const NodeRecording> recordings) {
  for (GeoChunk* chunk : FindObjectsOfType<GeoChunk>()) chunk->UpdateNavPositionAndOrientation();
  if (NavService* nav = NavService::Instance()) nav->UpdateFaceCameraPositionAndEdgeVectors();

  RunFlags::FASTFORWARD = true;
  const std::vector<TaskNode*> nodes = FindObjectsOfType<TaskNode>();
  SequencerService* sequencer = recordings.empty() ? nullptr : SequencerService::Instance();
  for (const NodeRecording& recording : recordings) {
    TaskNode* node = TaskNode::FindNodeById(recording.id, nodes);
    if (node == nullptr || sequencer == nullptr) {
      if (node == nullptr) D::Error("Cannot find node with Id: " + recording.id);
      // Leaves the loop rather than the function, so the flag is still cleared below. With records
      // a, x, c and x unknown, only a is played; the trigger replay would skip x and go on to c.
      break;
    }
    sequencer->PlayNodeIsolated(node);
    if (SaveService::IsValid()) SaveService::Instance()->PublishNode(node);
  }
  RunFlags::FASTFORWARD = false;
}

void LogicPlayer::FastForwardGameStartNodes() { FastForwardNodesOfKind<GameStartNode>(); }

void LogicPlayer::FastForwardPostTitleNodes() { FastForwardNodesOfKind<PostTitleNode>(); }

}  // namespace GameLogic

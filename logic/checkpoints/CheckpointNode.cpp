/*
 * Puts the level into the pose that one checkpoint describes. Stored angles and displacements go
 * onto the movers, the enabled legacy geared pieces follow, chunks and navigation are then
 * refreshed, and the characters are teleported last. An entry whose reference is empty is logged
 * and passed over, so it does not hold up the entries after it.
 */
#include "logic/checkpoints/CheckpointNode.h"

#include "core/logging/D.h"
#include "movers/legacy/DraggerDriver.h"
#include "movers/legacy/RotatorDriver.h"
#include "movers/mover/Mover.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavService.h"

namespace GameLogic {

void CheckpointNode::OnInit() {
  // The name appears in the error texts of OnExecute, so an empty one is replaced before the base
  // class initialises.
  if (name.empty()) name = defaultCheckpointName;
  Bookmark::OnInit();
}

void CheckpointNode::OnExecute() {
  for (const RotatorStartAngle& entry : rotatorAngles) {
    if (Mover* mover = entry.mover.get())
      mover->rotator.SetRotationToAngle(entry.angle);
    else
      D::Error("Checkpoint", "Checkpoint " + name + " has a rotator angle without a mover", gameObject());
  }
  for (const DraggerStartDisplacement& entry : draggerDisplacements) {
    if (Mover* mover = entry.mover.get())
      mover->translator.SetDisplacement(entry.displacement);
    else
      D::Error("Checkpoint", "Checkpoint " + name + " has a dragger displacement without a mover", gameObject());
  }
  // Legacy geared pieces jump to what their chains give, rotators before draggers.
  for (DEPRECATED_RotatorGearedDriver* geared : FindObjectsOfType<DEPRECATED_RotatorGearedDriver>())
    if (geared->isActiveAndEnabled()) geared->ForceGearedObjectTarget();
  for (DEPRECATED_DraggerGearedDriver* geared : FindObjectsOfType<DEPRECATED_DraggerGearedDriver>())
    if (geared->isActiveAndEnabled()) geared->ForceGearedObjectTarget();
  for (GeoChunk* chunk : FindObjectsOfType<GeoChunk>()) chunk->UpdateNav();
  if (NavService* nav = NavService::Instance()) nav->UpdateFaceCameraPositionAndEdgeVectors();
  for (const Ref<CharacterLocator>& locator : characterLocators) {
    if (CharacterLocator* marker = locator.get())
      marker->TeleportCharacter();
    else
      D::Error("SaveResume", "Checkpoint " + name + " has an empty character locator entry", gameObject());
  }
  // Reached even when entries were empty, so a gap in the data does not leave the node running.
  Finish();
}

}  // namespace GameLogic

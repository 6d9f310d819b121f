/*
 * Answers questions about doors from two lists of handles that CollectDoors gathers from the
 * scene. The queries read only those lists, so a door created later stays unknown until the next
 * collection, and a handle whose object has gone is skipped.
 */
#include "world/doors/Door.h"
#include "world/doors/Doortem.h"
#include "world/nav/NavService.h"

void NavService::CollectDoors() {
  _doors.clear();
  for (Door* door : FindObjectsOfType<Door>()) _doors.emplace_back(door);
  _doortems.clear();
  for (Doortem* doortem : FindObjectsOfType<Doortem>()) _doortems.emplace_back(doortem);
}

bool NavService::CanEnterDoortem(const BaseCharacterLocomotion* character) const {
  if (character == nullptr) return false;
  for (const Ref<Doortem>& handle : _doortems) {
    const Doortem* doortem = handle.get();
    if (doortem != nullptr && doortem->inDoorMode() && doortem->IsOwnTotem(character)) return true;
  }
  return false;
}

Door* NavService::GetDoorFromNavFace(const NavFace* face) const {
  // Without this check, a null face would match the first door that has no face of its own.
  if (face == nullptr) return nullptr;
  for (const Ref<Door>& handle : _doors) {
    Door* door = handle.get();
    if (door != nullptr && door->doorNavFace() == face) return door;
  }
  return nullptr;
}

bool NavService::IsNavFaceOnDoor(const NavFace* face) const { return GetDoorFromNavFace(face) != nullptr; }

bool NavService::IsNavFaceOnDoorOrNeighbour(const NavFace* face) const {
  if (face == nullptr) return false;
  for (const Ref<Door>& handle : _doors) {
    const Door* door = handle.get();
    const NavFace* doorFace = door != nullptr ? door->doorNavFace() : nullptr;
    if (doorFace == nullptr) continue;
    if (doorFace == face) return true;
    // One hop only: a face counts as a neighbour when one of its edges is linked to an edge of the
    // door's face. The links are those of the moment, so after the edges are reset only the door's
    // own face matches until they are linked again.
    for (const NavEdge* edge : doorFace->edges)
      for (const NavEdge* connected : edge->connectedEdges)
        if (connected->navFace == face) return true;
  }
  return false;
}

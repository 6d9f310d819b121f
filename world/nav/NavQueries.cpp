/*
 * Answers questions about the built nav graph: which edges or faces lie near a place, which faces
 * can be reached over links, and which characters occupy a face. The two position searches scan
 * navFaces, while the reach searches step from a face's edges to their connectedEdges and ask
 * GetLink whether the caller's permissions allow the step. They read the connections as the last
 * link rebuild left them. The occupancy searches read _allCharacters, so a character is found only
 * after a CollectCharacters call that included it.
 */
#include <algorithm>
#include <cfloat>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "world/nav/NavService.h"

// --- faces by position

void NavService::EdgesInZoneAndNeighbours(const ScreenZone& zone, std::vector<NavEdge*>& out) const {
  out.clear();
  // Compares each edge's filed zone by pointer, so every zone asked for costs a full walk of
  // navEdges. The zone's own edges come first, then each neighbour's, each group in navEdges
  // order.
  const auto gather = [&](const ScreenZone* filed) {
    for (NavEdge* edge : navEdges)
      if (edge->screenZone == filed) out.push_back(edge);
  };
  gather(&zone);
  for (int n = 0; n < zone.numNeighbouringZones; ++n) gather(zone.neighbouringZones[static_cast<std::size_t>(n)]);
}

// A linear search in which equal distances keep the earlier face; null only when there are no
// faces.
NavFace* NavService::GetNavClosestToWorldPoint(const Vector3& point) const {
  NavFace* best = nullptr;
  float bestDistance = FLT_MAX;
  for (NavFace* face : navFaces) {
    const float distance = Vector3::Distance(face->worldPosition, point);
    if (best == nullptr || distance < bestDistance) {
      best = face;
      bestDistance = distance;
    }
  }
  return best;
}

// Among the faces within reach of the point, height comes before closeness, so where faces overlap
// on screen the upper one is picked.
NavFace* NavService::GetNavClosestToScreenPoint(const Vector3& screenPoint) const {
  Camera* camera = mainCamera.get();
  if (camera == nullptr) {
    D::Error("Nav", "GetNavClosestToScreenPoint without a main camera", this);
    return nullptr;
  }
  // The screen length of one world unit along world z.
  const Vector3 origin = camera->WorldToScreenPoint(Vector3::zero);
  const Vector3 unit = camera->WorldToScreenPoint(Vector3::forward);
  // The reach is measured in screen units, so it follows the camera's zoom.
  const float reach = Vector2::Distance(Vector2(origin.x, origin.y), Vector2(unit.x, unit.y));
  NavFace* best = nullptr;
  float bestHeight = -FLT_MAX;
  float bestDistance = FLT_MAX;
  for (NavFace* face : navFaces) {
    if (!(face->screenUp.z < 0.0f)) continue;
    const Vector3 projected = camera->WorldToScreenPoint(face->worldPosition);
    // The projected depth is dropped, but screenPoint.z still counts, so a nonzero z there adds to
    // every distance.
    const float distance = Vector3::Distance(Vector3(projected.x, projected.y, 0.0f), screenPoint);
    if (!(distance < reach)) continue;
    const float height = face->worldPosition.y;
    const bool higher = height > bestHeight;
    // A nearer face wins only if it is not clearly lower; a farther one wins only if it is higher.
    // With the best at height 2 and distance 10, a face at height 3 and distance 40 replaces it,
    // and a later one at height 2 and distance 5 does not.
    if ((distance < bestDistance && (higher || Mathf::Approximately(height, bestHeight))) ||
        (distance >= bestDistance && higher)) {
      best = face;
      bestHeight = height;
      bestDistance = distance;
    }
  }
  return best;
}

// --- links between faces

NavEdgeLink* NavService::GetLink(const NavFace* faceA, const NavFace* faceB) const {
  if (faceA == nullptr || faceB == nullptr) return nullptr;
  // The first linked pair wins, in the order of the two edge lists.
  for (NavEdge* a : faceA->edges)
    for (NavEdge* b : faceB->edges)
      if (NavEdgeLink* link = GetLink(a, b)) return link;
  return nullptr;
}

// --- reachable faces

void NavService::GetAllFacesConnectedTo(NavFace* startFace, int permissions, std::vector<NavFace*>& faces,
                                        std::vector<NavFace*>& visitedFaces) const {
  if (startFace == nullptr) return;
  // The visited list ends the recursion on loops. Neither list is cleared here, so faces already
  // in visitedFaces are neither added nor passed through.
  if (std::find(visitedFaces.begin(), visitedFaces.end(), startFace) != visitedFaces.end()) return;
  faces.push_back(startFace);
  visitedFaces.push_back(startFace);
  for (NavEdge* a : startFace->edges)
    for (NavEdge* b : a->connectedEdges) {
      const NavEdgeLink* link = GetLink(a, b);
      if (link != nullptr && link->IsPermissionValid(permissions))
        GetAllFacesConnectedTo(b->navFace, permissions, faces, visitedFaces);
    }
}

// The first edge lying in the direction decides: if it has no connection or its link refuses the
// permissions, the result is null and no other edge is tried.
NavFace* NavService::GetConnectedFaceInDirection(const NavFace* startFace, const Vector3& direction,
                                                 int permissions) const {
  if (startFace == nullptr) return nullptr;
  for (NavEdge* edge : startFace->edges) {
    const Vector3 toEdge =
        Vector3::ProjectOnPlane(edge->worldPosition - startFace->worldPosition, startFace->worldUp).normalized();
    // The dot product is compared with 1, so `direction` must be of unit length and lie in the
    // face's plane; a length of 2 would give 2 and match nothing.
    if (!Mathf::Approximately(Vector3::Dot(toEdge, direction), 1.0f)) continue;
    if (edge->connectedEdges.empty()) return nullptr;
    NavEdge* other = edge->connectedEdges.front();
    const NavEdgeLink* link = GetLink(edge, other);
    if (link == nullptr || !link->IsPermissionValid(permissions)) return nullptr;
    return other->navFace;
  }
  return nullptr;
}

// The start face is not put in the list beforehand, so it can appear in the result through a link
// leading back to it.
std::vector<NavFace*> NavService::GetConnectedFacesInRadius(NavFace* startFace, int radius, int permissions,
                                                            int blockerType) const {
  std::vector<NavFace*> faces;
  if (startFace != nullptr) AppendConnectedFaces(startFace, radius, permissions, faces, blockerType);
  return faces;
}

void NavService::AppendConnectedFaces(NavFace* face, int radius, int permissions, std::vector<NavFace*>& faces,
                                      int blockerType) const {
  // Ends: a face is recursed into only when first appended.
  if (radius < 0) return;
  for (NavEdge* a : face->edges) {
    if (a->connectedEdges.empty()) continue;
    // Only the first connection of each edge is followed, whereas GetAllFacesConnectedTo tries
    // them all.
    NavEdge* b = a->connectedEdges.front();
    NavFace* next = b->navFace;
    bool blocked = false;
    // A blocker counts when its type shares a bit with blockerType, so a mask of 0 ignores every
    // blocker.
    for (const Ref<NavBlocker>& handle : _navBlocker) {
      NavBlocker* blocker = handle.get();
      if (blocker != nullptr && (blocker->type & blockerType) != 0 && blocker->IsBlockingConnection(*face, *next)) {
        blocked = true;
        break;
      }
    }
    if (blocked) continue;
    const NavEdgeLink* link = GetLink(a, b);
    if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
    if (std::find(faces.begin(), faces.end(), next) != faces.end()) continue;
    faces.push_back(next);
    // Mask and radius trade places at every level; the radius-1 search of the totem pole relies on it.
    AppendConnectedFaces(next, permissions, radius - 1, faces, blockerType);
  }
}

// --- characters

void NavService::CollectCharacters() {
  // The list is a snapshot held by handles: the searches below skip those that give null, and
  // later arrivals wait for the next call.
  _allCharacters.clear();
  for (BaseCharacterLocomotion* character : FindObjectsOfType<BaseCharacterLocomotion>())
    _allCharacters.emplace_back(character);
}

bool NavService::IsCharacterStandingStillOnNavFace(const BaseCharacterLocomotion& character, const NavFace* face) {
  return !character.isMoving() && character.currentFace() == face;
}

// A walking character counts as on one face at a time: at progress 0.3 the step's start face, at
// 0.7 its end face, and at exactly 0.5 neither.
bool NavService::IsCharacterOnOrMovingAroundNavFace(const BaseCharacterLocomotion& character, const NavFace* face) {
  if (IsCharacterStandingStillOnNavFace(character, face)) return true;
  const LocoStep& step = character.currentStep();
  // Without this, a step with no faces could match a null `face`.
  if (step.start.face == nullptr && step.end.face == nullptr) return false;
  // On stairs and ladders the end face counts for the whole step, whatever the progress.
  if (step.StairTransition() || step.LadderTransition()) return face == step.end.face;
  if (!character.isMoving()) return false;
  if (step.progress < 0.5f) return face == step.start.face;
  if (step.progress > 0.5f) return face == step.end.face;
  return false;
}

BaseCharacterLocomotion* NavService::IsAnyCharacterStandingStillOnNavFace(
    const NavFace* face, const BaseCharacterLocomotion* excludeCharacter) const {
  for (const Ref<BaseCharacterLocomotion>& handle : _allCharacters) {
    BaseCharacterLocomotion* character = handle.get();
    // Characters that pass CanEnterDoortem do not count as standing here, though the moving search
    // below does count them.
    if (character == nullptr || character == excludeCharacter || CanEnterDoortem(character)) continue;
    if (IsCharacterStandingStillOnNavFace(*character, face)) return character;
  }
  return nullptr;
}

BaseCharacterLocomotion* NavService::IsAnyCharacterOnOrMovingAroundNavFace(
    const NavFace* face, const BaseCharacterLocomotion* excludeCharacter) const {
  for (const Ref<BaseCharacterLocomotion>& handle : _allCharacters) {
    BaseCharacterLocomotion* character = handle.get();
    if (character == nullptr || character == excludeCharacter) continue;
    if (IsCharacterOnOrMovingAroundNavFace(*character, face)) return character;
  }
  return nullptr;
}

// Wider than the searches above: the step's destination counts whatever the progress, and so does
// the origin of a future step.
bool NavService::CharacterOnOrMovingOntoNavFace(const NavFace* face) const {
  for (const Ref<BaseCharacterLocomotion>& handle : _allCharacters) {
    // The cast gives null both for an empty handle and for another kind of character, so one test
    // skips both.
    auto* walker = dynamic_cast<SubtractedCharacterLocomotion*>(handle.get());
    if (walker == nullptr) continue;
    if (walker->currentFace() == face || walker->FutureStepOriginIsFace(face) || walker->CurrentStepDestIsFace(face))
      return true;
  }
  return false;
}


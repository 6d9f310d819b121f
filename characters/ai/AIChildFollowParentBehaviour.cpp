/*
 * Makes a child walk after its parent, frame by frame. Each step picks a target face from the
 * parent's current step, asks the shared pathfinder for a path and judges from the result whether
 * the two are separated. Separated, it tries the remembered door, then marker regions, then the
 * nearest reachable face; otherwise it updates the follow status and shortens the path near her.
 * The path is then queued on the child's locomotion and the head turned. The two concrete follows
 * differ in their rules, distance measure and switches.
 */
#include "characters/ai/AIChildFollowParentBehaviour.h"

#include <cmath>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/ai/LocomotionKinds.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/sensors/ChildMarkerRegion.h"
#include "core/util/MathUtil.h"
#include "world/doors/Door.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavService.h"
#include "world/path/AStarPathfinder.h"

using FollowStatus = AIChildFollowBehaviourBase::FollowStatus;

namespace {

const Vector3 kWorldRight{1.0f, 0.0f, 0.0f};
const Vector3 kWorldForward{0.0f, 0.0f, 1.0f};

// Only x and y count, so depth from the camera does not affect the distance.
float ManhattanOnScreen(const NavFace& a, const NavFace& b) {
  return MathUtil::ManhattanDistanceInCameraSpace(Vector2(a.cameraSpacePosition.x, a.cameraSpacePosition.y),
                                                  Vector2(b.cameraSpacePosition.x, b.cameraSpacePosition.y));
}

}  // namespace

AIChildFollowBehaviourBase::AIChildFollowBehaviourBase(AICharacter* character, BaseCharacterLocomotion* locomotion,
                                                       AIWalkerCharacter* parent, Rules rules)
    : AIBehaviour(character, Status::Running), parentCharacter(parent), _charLoco(locomotion), _rules(rules) {
  // These buffers are members that are cleared and refilled, so their capacity is reused between
  // frames.
  _connectedFaces.reserve(100);
  _visitedFaces.reserve(100);
  _childMarkerRegions.reserve(20);
  _path.reserve(32);
}

// The flags stand in the order of Rules: wait while both are on doors, use marker regions, turn
// the head on ladders.
AIChildFollowParentBehaviour::AIChildFollowParentBehaviour(AICharacter* character, CharacterLocomotion* locomotion,
                                                           AIWalkerCharacter* parent)
    : AIChildFollowBehaviourBase(character, locomotion, parent, Rules{false, false, true}) {}

AIChildFollowParentBehaviourNew::AIChildFollowParentBehaviourNew(AICharacter* character,
                                                                 SubtractedCharacterLocomotion* locomotion,
                                                                 AIWalkerCharacter* parent, FollowType type)
    : AIChildFollowBehaviourBase(character, locomotion, parent, Rules{true, true, false}), followType(type) {}

void AIChildFollowBehaviourBase::SetFollowStatus(FollowStatus status) {
  // Setting the status it already has changes nothing, so the remembered door is kept in that
  // case.
  if (status == followStatus) return;
  followStatus = status;
  if (status == FollowStatus::Following || status == FollowStatus::Reuniting) ClearDoorReference();
}

BaseCharacterLocomotion* AIChildFollowBehaviourBase::ParentLocomotion() const {
  const AIWalkerCharacter* parent = parentCharacter.get();
  return parent != nullptr ? parent->baseCharLocomotion.get() : nullptr;
}

// Needs a live child locomotion, which StepFrame has checked. The old path is cleared first, so a
// missing pathfinder or face leaves it empty. A false result after a real query does not mean an
// empty path: whatever the pathfinder last produced is copied before the destination is checked.
bool AIChildFollowBehaviourBase::QueryPath(NavFace* from, NavFace* to) {
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  _path.clear();
  if (pathfinder == nullptr || from == nullptr || to == nullptr) return false;
  pathfinder->PathFromTo(from, to, _charLoco->navPermissions, static_cast<int>(NavBlockerType::Normal));
  _path = pathfinder->lastPath();
  return pathfinder->pathToDestination();
}

float AIChildFollowBehaviourBase::CalculateDistanceBetweenParentAndFace(const NavFace* face) const {
  const BaseCharacterLocomotion* parent = ParentLocomotion();
  const NavFace* parentFace = parent != nullptr ? parent->currentFace() : nullptr;
  // Zero for an unknown face also stops the search in GetTargetFace, as no distance can be below
  // it.
  if (parentFace == nullptr || face == nullptr) return 0.0f;
  return ManhattanOnScreen(*parentFace, *face);
}

float AIChildFollowParentBehaviourNew::CalculateDistanceBetweenParentAndFace(const NavFace* face) const {
  const AIWalkerCharacter* parent = parentCharacter.get();
  const BaseCharacterLocomotion* locomotion = parent != nullptr ? parent->baseCharLocomotion.get() : nullptr;
  const NavFace* parentFace = locomotion != nullptr ? locomotion->currentFace() : nullptr;
  if (parentFace == nullptr || face == nullptr) return 0.0f;
  const Vector3& p = parentFace->cameraSpacePosition;
  const Vector3& q = face->cameraSpacePosition;
  switch (followType) {
    case FollowType::Manhattan:
      return ManhattanOnScreen(*parentFace, *face);
    case FollowType::World:
      return Vector3::Distance(parentFace->worldPosition, face->worldPosition);
    case FollowType::CameraSpace:
      // The helper returns a squared distance; the root makes it a length like the other measures.
      return std::sqrt(MathUtil::DistanceSquaredCameraFlattened(p, q));
    case FollowType::VerticalCameraSpace:
      return std::sqrt(MathUtil::VerticalDistanceSquaredCameraFlattened(p, q));
  }
  // Reached only when followType holds a value outside the four enumerators.
  return 0.0f;
}

NavFace* AIChildFollowBehaviourBase::GetTargetFace(bool& separated) {
  separated = true;
  const BaseCharacterLocomotion* child = _charLoco.get();
  const BaseCharacterLocomotion* parent = ParentLocomotion();
  const NavService* nav = NavService::Instance();
  if (child == nullptr || parent == nullptr || nav == nullptr) return nullptr;
  NavFace* childFace = child->currentFace();
  const NavFace* parentFace = parent->currentFace();
  if (childFace == nullptr || parentFace == nullptr) return nullptr;
  // The child's own distance is the mark to beat, and only a strictly smaller one counts. With the
  // child at 4 and faces at 4, 3 and 3, the first face at 3 is chosen; with none below 4 the
  // result is null.
  float best = CalculateDistanceBetweenParentAndFace(childFace);
  _connectedFaces.clear();
  _visitedFaces.clear();
  nav->GetAllFacesConnectedTo(childFace, child->navPermissions, _connectedFaces, _visitedFaces);
  NavFace* candidate = nullptr;
  for (NavFace* face : _connectedFaces) {
    // Her own face ends the search at once, whatever the distances are.
    if (face == parentFace) {
      separated = false;
      return face;
    }
    const float distance = CalculateDistanceBetweenParentAndFace(face);
    if (distance < best) {
      candidate = face;
      best = distance;
    }
  }
  return candidate;
}

void AIChildFollowBehaviourBase::StepFrame() {
  BaseCharacterLocomotion* child = _charLoco.get();
  const BaseCharacterLocomotion* parent = ParentLocomotion();
  const NavService* nav = NavService::Instance();
  if (child == nullptr || parent == nullptr || nav == nullptr) return;
  NavFace* childFace = child->currentFace();
  if (childFace == nullptr) return;

  // Both inside doors: the hand-over is under way.
  if (_rules.waitWhileBothOnDoors && nav->IsNavFaceOnDoor(childFace) && nav->IsNavFaceOnDoor(parent->currentFace()))
    return;

  NavFace* target = parent->currentStep().end.face;
  // A standing child already on the face she is stepping to aims at the face her step began on, so
  // it does not stay in her way.
  if (!child->isMoving() && target == childFace) target = parent->currentStep().start.face;
  // Paths begin where the child's current step ends, so a child in motion completes that step
  // first.
  NavFace* from = child->currentStep().end.face;
  QueryPath(from, target);

  // The first accepting door on her way is kept until it is cleared, so it is still known after
  // she has passed through and no path leads to her.
  if (_doorTraversedByMother.get() == nullptr && target != nullptr)
    if (const Door* door = nav->GetDoorFromNavFace(target); door != nullptr && door->isAcceptingCharacters())
      _doorTraversedByMother = target->handle();

  // An empty path alone proves nothing. A child stepping from A to B, with B as target, queries
  // from B to B; the link between A and B then shows that they are not separated.
  const bool separated = target != childFace && _path.empty() && nav->GetLink(childFace, target) == nullptr;
  if (separated) {
    // The door is kept through this change, because the next lines try to walk to it.
    followStatus = FollowStatus::Separated;
    NavFace* door = _doorTraversedByMother.get();
    if (door != nullptr) QueryPath(from, door);
    bool towardParentFace = false;
    // Fallbacks run only when no path leads to the door and the child is not already heading
    // there. The stop switch guards just these fallbacks; a path to the door is still used.
    if (_path.empty() && child->GetDestination() != door && !stopFollowing()) {
      bool found = false;
      if (_rules.useMarkerRegions) {
        _childMarkerRegions.clear();
        ChildMarkerRegion::GetChildMarkerRegionsForCharacter(parent, _childMarkerRegions);
        for (const ChildMarkerRegion* region : _childMarkerRegions) {
          NavFace* marker = region->GetFaceWhereChildShouldMove();
          if (marker == nullptr) continue;
          // The first marker that can be fully reached wins, in the order the regions were
          // returned.
          if (QueryPath(from, marker)) {
            found = true;
            break;
          }
        }
        // A marker that could not be reached may have left a partial path behind, which must not
        // be walked.
        if (!found) _path.clear();
      }
      if (!found) {
        bool stillSeparated = true;
        NavFace* nearest = GetTargetFace(stillSeparated);
        if (nearest != nullptr) {
          QueryPath(from, nearest);
          towardParentFace = nearest == parent->currentFace();
        }
      }
    }
    // When the nearest face is her own, the last step is dropped so the child halts beside her.
    if (towardParentFace && !_path.empty()) _path.pop_back();
  } else {
    // The two limits differ so that the status does not flicker. From Following, a path of 3 steps
    // means Reuniting, while 2 steps change nothing; the way back needs both standing still and at
    // most 1 step left. Both use the path length before it is shortened below.
    const bool close = _path.size() < 3;
    const bool settled = !parent->isMoving() && !child->isMoving() && _path.size() < 2;
    switch (followStatus) {
      case FollowStatus::Following:
        if (!close) SetFollowStatus(FollowStatus::Reuniting);
        break;
      case FollowStatus::Separated:
        SetFollowStatus(settled ? FollowStatus::Following : FollowStatus::Reuniting);
        break;
      case FollowStatus::Reuniting:
        if (settled) SetFollowStatus(FollowStatus::Following);
        break;
    }
    // Stop one face short of where she is going.
    if (!_path.empty() && _path.back().destinationEdge->navFace == parent->currentStep().end.face &&
        LocomotionKinds::PathStepsRemaining(parent) <= 1)
      _path.pop_back();
  }

  // A path to the destination the child already has is not queued again each frame; an empty path
  // is handed over every time.
  if (_path.empty() || _path.back().destinationEdge->navFace != child->GetDestination()) child->QueuePath(_path);

  const bool onLadder = childFace->navFaceType == NavFace::NavFaceType::Ladder;
  if (updateHeadLook() && (_rules.turnHeadOnLadders || !onLadder)) UpdateHead(*parent);
}

void AIChildFollowBehaviourBase::UpdateHead(const BaseCharacterLocomotion& parent) {
  BaseCharacterLocomotion* child = _charLoco.get();
  // The child is dereferenced unchecked, so this may be called only after StepFrame's own null
  // checks. Without a face under either step the head stays as it is.
  if (child->currentStep().currentFace() == nullptr || parent.currentStep().currentFace() == nullptr) return;
  const Vector3 toParent =
      parent.currentStep().GetCurrentWorldPosition() - child->currentStep().GetCurrentWorldPosition();
  Vector3 xStep, zStep;
  // The offset is split against the fixed world x and z axes, so the child's own rotation does not
  // enter; the sum of both parts is the direction to face.
  MathUtil::GetImpossibleManhattanVectors(toParent, kWorldRight, kWorldForward, xStep, zStep);
  LocomotionKinds::SetFaceDirection(child, xStep + zStep);
}

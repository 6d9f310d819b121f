/*
 * Lets a crow wander from face to face without a goal. Each step of the walk behaviour looks for
 * an open neighbouring face relative to the travelling direction, remembers the direction taken
 * and asks the character to navigate there. Start registers this walk with the root selector
 * beside the behaviours of the walker base.
 */
#include "characters/ai/AICrowCharacter.h"

#include "world/nav/NavBlocker.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavService.h"

namespace {

// Only blockers whose type includes the Crow kind count, and one that blocks this connection is
// enough.
bool CrowBlocked(const NavService& nav, const NavFace& from, const NavFace& to) {
  for (const Ref<NavBlocker>& held : nav.navBlocker()) {
    NavBlocker* blocker = held.get();
    if (blocker != nullptr && HasBlockerKind(blocker->type, NavBlockerType::Crow) &&
        blocker->IsBlockingConnection(from, to))
      return true;
  }
  return false;
}

}  // namespace

AICrowWalkBehaviour::AICrowWalkBehaviour(AIWalkerCharacter* crow, BaseCharacterLocomotion* locomotion)
    : AIBehaviour(crow, Status::Running),
      _crow(crow),
      _charLoco(locomotion),
      _travellingDirection(crow->transform()->forward()) {}

// Picks the neighbour to walk to, preferring ahead, then either side, then back. On false both
// outputs are left untouched.
bool AICrowWalkBehaviour::FindNextFace(const NavFace* face, Vector3 direction, int permissions, NavFace*& nextFace,
                                       Vector3& nextDirection) {
  const NavService* nav = NavService::Instance();
  // A zero direction has no heading to compare edges with and could not be normalized.
  if (face == nullptr || nav == nullptr || Mathf::Approximately(direction.magnitude(), 0.0f)) return false;
  direction = direction.normalized();
  const NavEdge* found[4] = {};  // ahead, first side, second side, behind
  for (const NavEdge* edge : face->edges) {
    if (edge->connectedEdges.empty()) continue;
    // Only the first connected edge is considered, both here and when the result is read.
    const NavEdge* across = edge->connectedEdges.front();
    if (CrowBlocked(*nav, *face, *across->navFace)) continue;
    const NavEdgeLink* link = nav->GetLink(edge, across);
    if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
    // With heading (0,0,1) and up (0,1,0), an edge facing (1,0,0) gives along 0 and side -1, so it
    // is the first side; (-1,0,0) gives side 1, the second. An edge at 45 degrees gives about
    // 0.707 for along and fits no slot.
    const float along = Vector3::Dot(edge->worldForward, direction);
    const float side = Vector3::Dot(Vector3::Cross(edge->worldForward, direction), face->worldUp);
    if (Mathf::Approximately(along, 1.0f)) {
      found[0] = edge;
      // Nothing outranks straight ahead, so the remaining edges need no look.
      break;
    }
    if (found[3] == nullptr && Mathf::Approximately(along, -1.0f)) found[3] = edge;
    if (found[1] == nullptr && Mathf::Approximately(side, -1.0f)) found[1] = edge;
    if (found[2] == nullptr && Mathf::Approximately(side, 1.0f)) found[2] = edge;
  }
  for (const NavEdge* edge : found)
    if (edge != nullptr) {
      nextFace = edge->connectedEdges.front()->navFace;
      nextDirection = edge->worldForward;
      return true;
    }
  return false;
}

void AICrowWalkBehaviour::StepFrame() {
  AIWalkerCharacter* crow = _crow.get();
  const BaseCharacterLocomotion* locomotion = _charLoco.get();
  if (crow == nullptr || locomotion == nullptr || locomotion->currentFace() == nullptr) return;
  NavFace* next = nullptr;
  Vector3 direction = _travellingDirection;
  // With no way open the heading is kept, and the same search runs again on the next step.
  if (!FindNextFace(locomotion->currentFace(), _travellingDirection, locomotion->navPermissions, next, direction))
    return;
  _travellingDirection = direction;
  crow->NavigateTo(next);
}

void AICrowCharacter::Start() {
  // The base Start must run first, since the walker behaviours and selector used below are not
  // created here.
  AIWalkerCharacter::Start();
  _crowWalkBehaviour = std::make_unique<AICrowWalkBehaviour>(this, baseCharLocomotion.get());
  _playAnimBehaviour->priority = PLAY_ANIMATION_PRIORITY;
  _walkToBehaviour->priority = WALK_TO_PRIORITY;
  _crowWalkBehaviour->priority = WALK_PRIORITY;
  _rootBehaviour->AddBehaviour(_crowWalkBehaviour.get());
}

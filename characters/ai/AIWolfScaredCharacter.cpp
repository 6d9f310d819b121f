/*
 * Makes a creature flee from wolves, one face per step. Each step looks for a wolf that is near by
 * path length, works out on which side of the creature's face it would arrive, and picks a
 * neighbouring face on the opposite side or, failing that, to the left or right. The component's
 * Start builds this behaviour and adds it to the inherited root with its priority.
 */
#include "characters/ai/AIWolfScaredCharacter.h"

#include "characters/ai/AIWolfCharacter.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "core/logging/D.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavService.h"

namespace {

// Joined to the creature's own permissions, so paths measured to a wolf may also use links of this
// type.
constexpr int kBlockerBit = static_cast<int>(NavEdgeLink::NavLinkType::Blocker);

// Drops the part along the face's up and scales to length one, so that FindRunawayFace can compare
// the result with edge directions.
Vector3 Flattened(const Vector3& from, const Vector3& to, const NavFace& face) {
  return Vector3::ProjectOnPlane(to - from, face.worldUp).normalized();
}

}  // namespace

AIRunAwayFromWolfBehaviour::AIRunAwayFromWolfBehaviour(AIWalkerCharacter* creature, CharacterLocomotion* locomotion,
                                                       int distanceBeforePoo)
    : AIBehaviour(creature, Status::Running),
      _creature(creature),
      _characterLocomotion(locomotion),
      _distanceBeforePoo(distanceBeforePoo) {
  for (AIWolfCharacter* wolf : FindObjectsOfType<AIWolfCharacter>()) _wolves.emplace_back(wolf);
}

// Returns the first match in stored order, which need not be the nearest wolf.
AIWolfCharacter* AIRunAwayFromWolfBehaviour::FindWolfChasingMe() {
  const CharacterLocomotion* me = _characterLocomotion.get();
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  const NavService* nav = NavService::Instance();
  NavFace* myFace = me != nullptr ? me->currentFace() : nullptr;
  if (myFace == nullptr || pathfinder == nullptr || nav == nullptr) return nullptr;
  for (const Ref<AIWolfCharacter>& held : _wolves) {
    AIWolfCharacter* wolf = held.get();
    const BaseCharacterLocomotion* wolfLoco = wolf != nullptr ? wolf->baseCharLocomotion.get() : nullptr;
    NavFace* wolfFace = wolfLoco != nullptr ? wolfLoco->currentFace() : nullptr;
    if (wolfFace == nullptr) continue;
    pathfinder->PathFromTo(myFace, wolfFace, me->navPermissions | kBlockerBit,
                           static_cast<int>(NavBlockerType::Normal));
    const auto steps = static_cast<int>(pathfinder->lastPath().size());
    // With a distance of 3, a wolf 1 or 2 steps away counts and one at 3 does not. An empty path
    // alone proves nothing, so zero steps count only when a direct link joins the two faces.
    if ((steps >= 1 && steps < _distanceBeforePoo) || (steps == 0 && nav->GetLink(myFace, wolfFace) != nullptr))
      return wolf;
  }
  return nullptr;
}

// Points from the creature's face towards the edge the wolf would come through; the caller negates
// it to flee. Zero means no direction was found, and FindRunawayFace then returns no face. It must
// follow a successful FindWolfChasingMe, which has already established that the creature has a
// locomotion and a face.
Vector3 AIRunAwayFromWolfBehaviour::DangerDirection(const AIWolfCharacter& wolf) {
  const CharacterLocomotion* me = _characterLocomotion.get();
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  const NavService* nav = NavService::Instance();
  NavFace* myFace = me->currentFace();
  NavFace* wolfFace = wolf.baseCharLocomotion.get() != nullptr ? wolf.baseCharLocomotion->currentFace() : nullptr;
  if (wolfFace == nullptr || pathfinder == nullptr || nav == nullptr) return Vector3::zero;
  pathfinder->PathFromTo(myFace, wolfFace, me->navPermissions | kBlockerBit, static_cast<int>(NavBlockerType::Normal));
  // A direct link takes precedence over the path. Its ends may be either way round, so the end on
  // the creature's face is looked for first.
  if (const NavEdgeLink* link = nav->GetLink(wolfFace, myFace)) {
    if (link->b->navFace == myFace) return Flattened(myFace->worldPosition, link->b->worldPosition, *myFace);
    const NavFace& first = *link->a->navFace;
    return Flattened(first.worldPosition, link->a->worldPosition, first);
  }
  const auto& path = pathfinder->lastPath();
  if (path.empty()) return Vector3::zero;
  const NavFace& origin = *path.front().originEdge->navFace;
  return Flattened(origin.worldPosition, path.front().originEdge->worldPosition, origin);
}

// Sorts edges by their angle to d. With up (0, 1, 0) and d (0, 0, 1), an edge facing (1, 0, 0)
// gives s = -1 and is the first side, (-1, 0, 0) gives 1 and is the second, and (0, 0, -1) gives 0
// and is passed over. Edges at slanting angles match nothing.
NavFace* AIRunAwayFromWolfBehaviour::FindRunawayFace(const NavFace* face, Vector3 d) {
  if (face == nullptr || Mathf::Approximately(d.magnitude(), 0.0f)) return nullptr;
  d = d.normalized();
  NavFace* firstSide = nullptr;
  NavFace* secondSide = nullptr;
  for (const NavEdge* edge : face->edges) {
    if (edge->connectedEdges.empty()) continue;
    NavFace* across = edge->connectedEdges.front()->navFace;
    // A straight escape returns at once, while sides are only remembered, since the straight edge
    // may come later in the list.
    if (Mathf::Approximately(Vector3::Dot(edge->worldForward, d), 1.0f)) return across;
    const float s = Vector3::Dot(Vector3::Cross(edge->worldForward, d), face->worldUp);
    if (firstSide == nullptr && Mathf::Approximately(s, -1.0f)) firstSide = across;
    if (secondSide == nullptr && Mathf::Approximately(s, 1.0f)) secondSide = across;
  }
  return firstSide != nullptr ? firstSide : secondSide;
}

void AIRunAwayFromWolfBehaviour::StepFrame() {
  if (_characterLocomotion.get() == nullptr || _creature.get() == nullptr) return;
  AIWolfCharacter* wolf = FindWolfChasingMe();
  if (_currentState == State::CHILLING) {
    // Noticing a wolf takes up this step; the first move comes with the next one, if a wolf is
    // still near.
    if (wolf != nullptr) SetState(State::RUNNINGAWAY);
    return;
  }
  if (wolf == nullptr) {
    SetState(State::CHILLING);
    return;
  }
  const Vector3 danger = DangerDirection(*wolf);
  if (NavFace* away = FindRunawayFace(_characterLocomotion->currentFace(), -danger)) _creature->NavigateTo(away);
}

void AIWolfScaredCharacter::Start() {
  AIWalkerCharacter::Start();
  auto* locomotion = dynamic_cast<CharacterLocomotion*>(baseCharLocomotion.get());
  // The behaviour is still created with a null locomotion; its StepFrame then returns before doing
  // anything.
  if (locomotion == nullptr) D::Error("AI", "A scared creature needs the simple locomotion; it stays put", this);
  _runAwayBehaviour = std::make_unique<AIRunAwayFromWolfBehaviour>(this, locomotion, distanceBeforePoo);
  _playAnimBehaviour->priority = PLAY_ANIMATION_PRIORITY;
  _walkToBehaviour->priority = WALK_TO_PRIORITY;
  _runAwayBehaviour->priority = RUN_AWAY_PRIORITY;
  _rootBehaviour->AddBehaviour(_runAwayBehaviour.get());
}

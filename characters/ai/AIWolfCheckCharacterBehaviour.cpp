/*
 * Runs the wolf's chase as a state machine, one step per StepFrame. Looking scans a list of
 * watched faces for prey, a short alert follows, and charging heads for the face chosen for the
 * blocker. Reaching it starts following, which stays a face behind the prey; when contact breaks,
 * the wolf goes to the last face where the prey was reachable and looks again. Path queries share
 * one buffer, so a result holds only until the next query. Results reach the wolf component
 * through its blocker target, chased character and relative orientation.
 */
#include "characters/ai/AIWolfCheckCharacterBehaviour.h"

#include <algorithm>
#include <cmath>

#include "characters/ai/AIWolfCharacter.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavService.h"

using State = AIWolfCheckCharacterBehaviour::State;

namespace {

constexpr int kWatchBlockerKinds = 7;  // Normal, Crow and Totem

const Vector3 kWorldForward{0.0f, 0.0f, 1.0f};
const Vector3 kWorldRight{1.0f, 0.0f, 0.0f};

}  // namespace

AIWolfCheckCharacterBehaviour::AIWolfCheckCharacterBehaviour(AIWolfCharacter* wolf, CharacterLocomotion* locomotion,
                                                             float charge, float wait)
    : AIBehaviour(wolf, Status::Running),
      chargeSpeed(charge),
      waitTimeInAlerted(wait),
      _wolf(wolf),
      _wolfLoco(locomotion) {
  for (CharacterLocomotion* candidate : FindObjectsOfType<CharacterLocomotion>())
    if (candidate->GetComponent<AIWolfCharacter>() == nullptr) _characters.emplace_back(candidate);
  _facesInFront.reserve(16);
  _path.reserve(16);
}

// Snaps a direction to the nearer of the world's forward and right axes, sign included: (1, 0, 2)
// becomes forward, (-3, 0, 1) becomes minus right. The comparison is strict, so a tie goes to the
// right axis, and a purely vertical vector comes out as plus right.
Vector3 AIWolfCheckCharacterBehaviour::CalculateCanonicalDirection(const Vector3& v) {
  const Vector3 n = v.normalized();
  const float f = Vector3::Dot(n, kWorldForward);
  const float r = Vector3::Dot(n, kWorldRight);
  if (std::fabs(f) > std::fabs(r)) return f < 0.0f ? -kWorldForward : kWorldForward;
  return r < 0.0f ? -kWorldRight : kWorldRight;
}

void AIWolfCheckCharacterBehaviour::SetStanding(bool standing) {
  const AIWolfCharacter* wolf = _wolf.get();
  if (wolf == nullptr) return;
  Transform* stand = wolf->standGeometry.get();
  Transform* sit = wolf->sitGeometry.get();
  // Both geometries are required before either is switched, so a wolf with one of them missing is
  // not left invisible.
  if (stand == nullptr || sit == nullptr) return;
  stand->gameObject()->SetActive(standing);
  sit->gameObject()->SetActive(!standing);
}

void AIWolfCheckCharacterBehaviour::SetState(State state) {
  // Entry effects run once per change. Entering the current state again must not restart the alert
  // timer or replay particles.
  if (state == _currentState) return;
  _currentState = state;
  AIWolfCharacter* wolf = _wolf.get();
  CharacterLocomotion* loco = _wolfLoco.get();
  switch (state) {
    case State::ALERTED:
      _timeInAlerted = 0.0f;
      if (wolf != nullptr) wolf->PlayAlertParticles();
      SetStanding(true);
      break;
    case State::CHARGING:
      if (loco != nullptr) loco->LinearMoveSpeed = chargeSpeed;
      break;
    case State::FOLLOWING:
      // From here the wolf keeps the prey's pace instead of its charge speed. The speed is copied
      // once, on entry, so a later change to the prey's speed isn't picked up.
      if (const CharacterLocomotion* prey = _followingCharacter.get(); prey != nullptr && loco != nullptr)
        loco->LinearMoveSpeed = prey->LinearMoveSpeed;
      break;
    case State::LOST:
      if (wolf != nullptr) wolf->PlayLostParticles();
      break;
    case State::LOOKING:
      SetStanding(false);
      break;
  }
}

// Order matters here: the wolf's own face first, then the line of faces ahead, then those in the
// radius. Look takes the first match as prey and the entry before it as the blocker's target.
void AIWolfCheckCharacterBehaviour::UpdateCheckFaces() {
  _facesInFront.clear();
  const CharacterLocomotion* loco = _wolfLoco.get();
  const NavService* nav = NavService::Instance();
  const AIWolfCharacter* wolf = _wolf.get();
  NavFace* start = loco != nullptr ? loco->currentFace() : nullptr;
  if (start == nullptr || nav == nullptr || wolf == nullptr) return;
  _facesInFront.push_back(start);
  const Vector3 forward = loco->transform()->forward();
  auto listed = [this](const NavFace* face) {
    return std::find(_facesInFront.begin(), _facesInFront.end(), face) != _facesInFront.end();
  };
  // The listed test also ends the walk when the line of faces leads back onto itself; without it a
  // closed loop would never finish.
  for (NavFace* next = nav->GetConnectedFaceInDirection(start, forward, loco->navPermissions);
       next != nullptr && !listed(next); next = nav->GetConnectedFaceInDirection(next, forward, loco->navPermissions))
    _facesInFront.push_back(next);
  for (NavFace* face :
       nav->GetConnectedFacesInRadius(start, wolf->alernessRadius, loco->navPermissions, kWatchBlockerKinds))
    if (!listed(face)) _facesInFront.push_back(face);
}

// Refills the shared path and tells whether it has any steps. A missing pathfinder or a missing
// face at either end counts as no path, and the buffer is then empty.
bool AIWolfCheckCharacterBehaviour::QueryPath(NavFace* to) {
  _path.clear();
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  const CharacterLocomotion* loco = _wolfLoco.get();
  NavFace* from = loco != nullptr ? loco->currentFace() : nullptr;
  if (pathfinder == nullptr || from == nullptr || to == nullptr) return false;
  pathfinder->PathFromTo(from, to, loco->navPermissions, static_cast<int>(NavBlockerType::Normal));
  // Copied, because the pathfinder is a shared instance and another character's query would
  // replace its last path.
  _path = pathfinder->lastPath();
  return !_path.empty();
}

// Gives two separate answers: the return value speaks for the path, linked for a direct link.
// Charge and Follow treat a link without a path as still being in contact. When this returns true,
// the path buffer holds the steps to the prey.
bool AIWolfCheckCharacterBehaviour::QueryPrey(bool& linked) {
  linked = false;
  const CharacterLocomotion* prey = _followingCharacter.get();
  const CharacterLocomotion* loco = _wolfLoco.get();
  const NavService* nav = NavService::Instance();
  if (prey == nullptr || loco == nullptr || nav == nullptr) return false;
  const bool hasPath = QueryPath(prey->currentFace());
  const NavEdgeLink* link = nav->GetLink(prey->currentFace(), loco->currentFace());
  linked = link != nullptr && link->IsPermissionValid(loco->navPermissions);
  return hasPath;
}

void AIWolfCheckCharacterBehaviour::StepFrame() {
  // The state handlers use the wolf and its locomotion without testing them; this check is what
  // allows that.
  if (_wolf.get() == nullptr || _wolfLoco.get() == nullptr) return;
  switch (_currentState) {
    case State::LOOKING:
      Look();
      break;
    case State::ALERTED:
      // Time is added only after the test, and the test is strict. With a wait of 1 second and
      // frames of 0.25, five steps bring the timer to 1.25 and the sixth starts the charge.
      if (_timeInAlerted > waitTimeInAlerted) {
        _wolfLoco->LinearMoveSpeed = chargeSpeed;
        SetState(State::CHARGING);
      } else {
        _timeInAlerted += Time::deltaTime();
      }
      break;
    case State::CHARGING:
      Charge();
      break;
    case State::FOLLOWING:
      Follow();
      break;
    case State::LOST:
      GoBackToLastValidFace();
      break;
  }
}

void AIWolfCheckCharacterBehaviour::Look() {
  UpdateCheckFaces();
  CharacterLocomotion* prey = nullptr;
  std::size_t at = 0;
  // Faces are the outer loop, so the prey on the earliest watched face wins, whatever its place
  // among the characters. With prey at index 3, the blocker is aimed at entry 2.
  for (std::size_t i = 0; i < _facesInFront.size() && prey == nullptr; ++i)
    for (const Ref<CharacterLocomotion>& held : _characters)
      if (CharacterLocomotion* candidate = held.get();
          candidate != nullptr && candidate->currentFace() == _facesInFront[i]) {
        prey = candidate;
        at = i;
        break;
      }
  if (prey == nullptr) return;
  AIWolfCharacter* wolf = _wolf.get();
  _followingCharacter = prey;
  wolf->characterBeingChased = prey;
  _lastValidCharacterFace = prey->currentFace()->handle();
  // A prey on the wolf's own face has no face before it: the wolf aims at its own face.
  wolf->SetCurrentBlockerTarget(_facesInFront[at > 0 ? at - 1 : 0]);
  // The prey's path is cleared before it is turned. The vector runs from the prey to the wolf, so
  // it is told to look at the wolf.
  prey->ClearPath();
  prey->ProgressPath();
  prey->SetFaceDirection(wolf->transform()->position() - prey->transform()->position());
  SetState(State::ALERTED);
}

// Tests run from the most final to the least: prey gone, blocker face reached, path to the prey,
// then a bare link, on which the wolf waits. With neither path nor link it sets off for the prey's
// last valid face and gives up the charge; if that can't be reached either, it stays charging and
// tries again next step.
void AIWolfCheckCharacterBehaviour::Charge() {
  AIWolfCharacter* wolf = _wolf.get();
  const CharacterLocomotion* prey = _followingCharacter.get();
  if (prey == nullptr) {
    SetState(State::LOST);
    return;
  }
  if (_wolfLoco->currentFace() == wolf->currentBlockerTarget()) {
    SetState(State::FOLLOWING);
    return;
  }
  bool linked = false;
  if (QueryPrey(linked)) {
    _lastValidCharacterFace = prey->currentFace()->handle();
    // Only the first face of the path is requested, so the route is worked out afresh at each step
    // and follows a prey that moves.
    wolf->NavigateTo(_path.front().destinationEdge->navFace);
    return;
  }
  if (linked) return;
  if (QueryPath(_lastValidCharacterFace.get())) {
    wolf->NavigateTo(_path.front().destinationEdge->navFace);
    SetState(State::LOST);
  }
}

void AIWolfCheckCharacterBehaviour::Follow() {
  AIWolfCharacter* wolf = _wolf.get();
  // With no target set, LateUpdate falls back to the wolf's own face, so the blocker now travels
  // with the wolf.
  wolf->SetCurrentBlockerTarget(nullptr);
  const CharacterLocomotion* prey = _followingCharacter.get();
  bool linked = false;
  const bool hasPath = QueryPrey(linked);
  if (prey == nullptr || !(hasPath || linked)) {
    if (NavFace* last = _lastValidCharacterFace.get()) {
      wolf->NavigateTo(last);
      SetState(State::LOST);
    }
    return;
  }
  // The wolf is sent on only when the prey has changed face. The face is recorded even without a
  // path, so that a later loss leads to where the prey was last in contact.
  if (prey->currentFace() != _lastValidCharacterFace.get()) {
    _lastValidCharacterFace = prey->currentFace()->handle();
    if (!hasPath) return;
    // The origin of the last step is the face just before the prey's. On a path A to B to C to D
    // with the prey on D, the wolf goes to C and doesn't step onto the prey.
    wolf->NavigateTo(_path.back().originEdge->navFace);
  }
  if (!hasPath) return;
  const NavFace* wolfFace = _wolfLoco->currentFace();
  const AStarPathfinder::PathStep& first = _path.front();
  // The first step's direction, laid flat on the face it starts from, gives the heading to watch
  // along.
  const Vector3 along =
      Vector3::ProjectOnPlane(first.destinationEdge->navFace->worldPosition - first.originEdge->navFace->worldPosition,
                              first.originEdge->worldUp);
  // A step that runs straight along the up direction leaves nothing after flattening; the previous
  // orientation is then kept.
  if (along.sqrMagnitude() == 0.0f || wolfFace == nullptr) return;
  const Vector3 direction = CalculateCanonicalDirection(along);
  const Vector3 faceUp = wolfFace->worldRotation * Vector3::up;
  // Stored relative to the wolf's face, because Update multiplies the current face's rotation back
  // in before turning the wolf.
  wolf->relativeOrientationToFace =
      Quaternion::Inverse(wolfFace->worldRotation) * Quaternion::LookRotation(direction, faceUp);
}

// Moves one face per call and stays lost until the wolf stands on the last valid face. If that
// face no longer exists, the search ends at once. An unreachable one is queried again on each
// step.
void AIWolfCheckCharacterBehaviour::GoBackToLastValidFace() {
  AIWolfCharacter* wolf = _wolf.get();
  NavFace* last = _lastValidCharacterFace.get();
  if (last != nullptr && QueryPath(last)) wolf->NavigateTo(_path.front().destinationEdge->navFace);
  if (_wolfLoco->currentFace() == last || last == nullptr) {
    _followingCharacter = nullptr;
    _lastValidCharacterFace = NavFaceHandle();
    // Clearing the chased character also ends LateUpdate's reason for holding the blockers aside.
    wolf->characterBeingChased = nullptr;
    SetStanding(false);
    SetState(State::LOOKING);
  }
}

/*
 * Moves a dragged totem from face to face by matching its side edges with level edges on screen.
 * The touch handlers just record the finger's state and target; AfterUpdates does the work,
 * advancing the interpolator, posing the transform and, at rest, letting ChooseNextMove pick the
 * neighbour closest to the target. When a move ends with time to spare, OnArrival can start more
 * in the same frame. The interpolator decides both the pose and whether the totem is at rest, and
 * the public step is rewritten from it for other code to read.
 */
#include "characters/totem/TotemCharacter.h"

#include <algorithm>

#include "core/logging/D.h"
#include "core/util/MathUtil.h"
#include "movers/input/GameTouch.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/camera/CameraUtil.h"
#include "world/doors/Doortem.h"
#include "world/input/NavTouchProxyDriver.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavService.h"

namespace {

// Depth is ignored. Without a camera the result is the largest float, which can't win the "less
// than" test in ChooseNextMove.
float ScreenDistanceSquared(const Camera* camera, const Vector3& world, const Vector3& target) {
  if (camera == nullptr) return 3.4028235e38f;
  const Vector3 p = camera->WorldToScreenPoint(world);
  const float dx = p.x - target.x, dy = p.y - target.y;
  return dx * dx + dy * dy;
}

Camera* NavigationCamera() {
  const NavService* nav = NavService::Instance();
  Camera* camera = nav != nullptr ? nav->mainCamera.get() : nullptr;
  return camera != nullptr ? camera : Camera::main();
}

}  // namespace

// --- waking, starting, set-up

void TotemCharacter::Awake() {
  BaseCharacterLocomotion::Awake();
  _doortem = GetComponent<Doortem>();
  loadOrder = LoadOrder::Totem;
  glow.Initialise(this);
}

void TotemCharacter::Start() {
  _totemFaceInterpolator = std::make_unique<TotemFaceInterpolator>(this);
  candidateEdgeHolder.reserve(40);
  // Pads missing side edges with empty entries so that index i here pairs with slot i of
  // _adjacentNavEdges; the loops use the first four.
  navEdges.resize(std::max<std::size_t>(navEdges.size(), 4));
}

void TotemCharacter::Update() { glow.Tick(); }

Doortem* TotemCharacter::doortem() const { return _doortem.get(); }

std::string TotemCharacter::GetDriverName() { return gameObject()->GetName(); }

// Runs once, from the first AfterUpdates. An earlier Teleport clears _needsTeleport, which skips
// the snap to the nearest face. Characters are gathered here alone, so one created later is not
// seen by shouldRetractHandles.
void TotemCharacter::Setup() {
  _needsSetup = false;
  NavService* nav = NavService::Instance();
  if (NavFace* face = nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr;
      face != nullptr && _needsTeleport)
    Teleport(face, static_cast<Transform*>(nullptr));
  _allCharacters.clear();
  for (BaseCharacterLocomotion* character : FindObjectsOfType<BaseCharacterLocomotion>())
    if (character != this) _allCharacters.emplace_back(character);
  _totemId = 0;
  _allTotemCharacters.assign(1, this);
  _totemCount = 1;
  std::vector<NavFaceHolder*> holders;
  gameObject()->GetComponentsInChildren(holders, true);
  if (static_cast<int>(holders.size()) > kNavFacesPerTotem) {
    D::Error("Nav",
             "A totem carries at most " + std::to_string(kNavFacesPerTotem) + " faces; " + gameObject()->GetName() +
                 " has " + std::to_string(holders.size()) + " and keeps the first " + std::to_string(kNavFacesPerTotem),
             gameObject());
    holders.resize(kNavFacesPerTotem);
  }
  std::vector<NavFace*> faces;
  faces.reserve(kNavFacesPerTotem);
  for (NavFaceHolder* holder : holders)
    if (holder->navFace() != nullptr) faces.push_back(holder->navFace());
  // The totem lists itself alone, so its faces are entry 0, in line with _totemId, and
  // totemFaces() reads the front entry.
  _allTotemNavFacesInTheWorld.assign(1, std::move(faces));
  _finishedMovingLastFrame = atRest();
}

const std::vector<NavFace*>& TotemCharacter::totemFaces() const {
  // Gives callers a valid reference before Setup has filled the list.
  static const std::vector<NavFace*> none;
  return _allTotemNavFacesInTheWorld.empty() ? none : _allTotemNavFacesInTheWorld.front();
}

bool TotemCharacter::IsTotemFace(const NavFace* face) const {
  const std::vector<NavFace*>& faces = totemFaces();
  return face != nullptr && std::find(faces.begin(), faces.end(), face) != faces.end();
}

bool TotemCharacter::IsCharacterOnTop(const BaseCharacterLocomotion& character) const {
  if (&character == this) return false;
  if (IsTotemFace(character.currentFace())) return true;
  const LocoStep& step = character.currentStep();
  // Both ends of a step count, so a character stepping on or off the totem is treated as on top
  // for the whole step.
  return character.isMoving() && (IsTotemFace(step.start.face) || IsTotemFace(step.end.face));
}

bool TotemCharacter::shouldRetractHandles() const {
  for (const Ref<BaseCharacterLocomotion>& held : _allCharacters) {
    const BaseCharacterLocomotion* character = held.get();
    // The totem has no wish of its own here: it asks for retraction when a character riding it
    // does.
    if (character != nullptr && IsCharacterOnTop(*character) && character->shouldRetractHandles()) return true;
  }
  return false;
}

// --- teleports

void TotemCharacter::Teleport(NavFace* destination, const Quaternion& totemRotation) {
  // Cleared before the null check, so even a call without a destination keeps Setup from placing
  // the totem.
  _needsTeleport = false;
  if (destination == nullptr) return;
  if (_totemFaceInterpolator == nullptr) _totemFaceInterpolator = std::make_unique<TotemFaceInterpolator>(this);
  NavEdge* edge = destination->edges.Length() > 0 ? destination->edges[0] : nullptr;
  // A trip of no duration from the face to itself. Advancing it at once puts the interpolator at
  // the destination before the pose is read from it. The edge is null for a face without edges.
  _totemFaceInterpolator->TravelFromTo(destination, edge, destination, edge, 0.0f, totemRotation);
  _totemFaceInterpolator->needsTransitionToDestination = false;
  _totemFaceInterpolator->Advance(1.0f);
  _currentStep.SetStep(destination, edge, destination, edge, 1.0f, 0.5f);
  _moving = false;
  SetPoseFromInterpolator();
  // Comes last, when the step and the pose already describe the new place.
  if (Doortem* door = _doortem.get()) door->UpdateDoorFace();
}

void TotemCharacter::Teleport(NavFace* destination, Transform* facingDir) {
  if (destination == nullptr) return;
  if (facingDir != nullptr) {
    Teleport(destination, facingDir->rotation());
    return;
  }
  // With no facing given, the totem turns just enough to bring its up onto the face's up. If the
  // two already agree, the turn is the identity and its rotation is kept.
  const Vector3 faceUp = destination->worldRotation * Vector3::up;
  const Quaternion turn = Quaternion::FromToRotation(transform()->up(), faceUp);
  Teleport(destination, turn * transform()->rotation());
}

// --- touch

void TotemCharacter::TouchBegan(GameTouch& touch) {
  Camera* camera = Camera::main();
  const Vector3 base = camera != nullptr ? camera->WorldToScreenPoint(transform()->position()) : Vector3::zero;
  // Keeps the gap between finger and base, so grabbing the totem off-centre does not shift the
  // target. With the base at (400, 300) and a touch at (410, 350) the offset is (-10, -50);
  // dragging to (510, 350) then aims at (500, 300).
  _touchToTotemBaseOffset = Vector3(base.x - touch.position.x, base.y - touch.position.y, base.z);
  touched = true;
}

void TotemCharacter::TouchMoved(GameTouch& touch) {
  // Set by the first movement, not by the touch itself, so a still finger lights the glow without
  // choosing a move.
  _dragActive = true;
  _targetScreenPos = Vector3(touch.position.x, touch.position.y, 0.0f);
}

void TotemCharacter::TouchEnded(GameTouch&) {
  // A move under way still runs to its end, but OnArrival starts no other once this is false.
  _dragActive = false;
  touched = false;
}

// --- after all per-frame updates

void TotemCharacter::AfterUpdates() {
  if (_needsSetup) Setup();
  if (_totemFaceInterpolator == nullptr) return;
  // Taken before the interpolator advances, so it describes the start of the frame. A totem that
  // arrives during this frame therefore gets its adjacent edges recalculated here on the next one,
  // if it is still at rest.
  const bool restingNow = atRest();
  if (!_finishedMovingLastFrame && restingNow) RecalculateAdjacentEdges();
  _finishedMovingLastFrame = restingNow;
  const float dt = Time::deltaTime();
  if (!restingNow) {
    const float overflow = _totemFaceInterpolator->Advance(dt);
    if (atRest()) OnArrival(overflow);
  } else {
    _totemFaceInterpolator->Advance(dt);  // keeps the placement and depth push current
  }
  SetPublicStep();
  SetPoseFromInterpolator();
  // Comes after the pose is set, so the choice is made from where the totem now stands.
  if (_dragActive && TopFacesCamera() && atRest()) ChooseNextMove();
  PlaySounds();
}

void TotemCharacter::SetPublicStep() {
  NavFace* face = _totemFaceInterpolator->currentFace();
  NavEdge* edge = face != nullptr && face->edges.Length() > 0 ? face->edges[0] : nullptr;
  // Both ends are the same face, so even in mid-move others see the totem on the interpolator's
  // current face; _moving tells them it is travelling.
  _currentStep.SetStep(face, edge, face, edge, 0.0f, 0.5f);
  _moving = !atRest();
}

void TotemCharacter::SetPoseFromInterpolator() {
  transform()->SetRotation(_totemFaceInterpolator->GetTotemsOrientation());
  transform()->SetPosition(_totemFaceInterpolator->position() + _totemFaceInterpolator->depthOffset());
}

bool TotemCharacter::TopFacesCamera() const {
  const NavFaceHolder* top = topNavFace.get();
  Camera* camera = CameraUtil::GetCamera();
  if (top == nullptr || camera == nullptr) return false;
  // Negative when the top's up points against the view. A camera looking straight down, (0, -1,
  // 0), and a top facing (0, 1, 0) give -1, so the top counts as visible.
  return Vector3::Dot(top->transform()->up(), camera->forward()) < 0.0f;
}

// Spends the time left after an arrival on further moves. At speed 10 a move takes 0.1 s: a 0.25 s
// frame that completes a full move has 0.15 s left, completes a second with 0.05 s left, and ends
// halfway through a third. The loop stops after 64 passes and drops what time remains.
void TotemCharacter::OnArrival(float overflow) {
  // Each pass may start a further move that the same frame's time also completes.
  for (int guard = 0; guard < 64; ++guard) {
    if (!_dragActive || !TopFacesCamera()) return;
    SetPoseFromInterpolator();
    TotemNavUpdater* updater = totemNavUpdator.get();
    if (updater != nullptr) {
      // The zone calls bracket the probe update, old zones before it and new ones after. All of it
      // precedes ChooseNextMove, whose edge search starts from each side edge's screenZone.
      updater->SetOldZonesForEdges(navEdges);
      updater->UpdateTotemNavProbeFaces();
    }
    SetPublicStep();
    if (updater != nullptr) updater->SetNewZonesForEdges(navEdges);
    if (!ChooseNextMove()) return;
    const float left = _totemFaceInterpolator->Advance(overflow);
    if (!atRest()) return;
    overflow = left;
  }
}

bool TotemCharacter::IsValidDestination(const NavFace* face) const {
  const NavService* nav = NavService::Instance();
  if (face == nullptr || nav == nullptr) return false;
  if (nav->CharacterOnOrMovingOntoNavFace(face)) return false;
  if (const Doortem* door = _doortem.get()) {
    const NavTouchProxyDriver* proxy = door->doorNavTouchProxyDriver.get();
    const NavFace* proxyFace = proxy != nullptr ? proxy->GetNavFace() : nullptr;
    // This test does not depend on the face offered: a character on or heading for the door's
    // proxy face makes every destination invalid, so the totem stays where it is.
    if (proxyFace != nullptr && nav->CharacterOnOrMovingOntoNavFace(proxyFace)) return false;
  }
  return !nav->IsNavFaceOnDoor(face);
}

bool TotemCharacter::ChooseNextMove() {
  NavService* nav = NavService::Instance();
  NavFace* standing = _totemFaceInterpolator != nullptr ? _totemFaceInterpolator->currentFace() : nullptr;
  if (nav == nullptr || standing == nullptr) return false;
  // Searched anew so the choice does not rest on neighbours found for an earlier pose.
  RecalculateAdjacentEdges();
  const Vector3 target(_targetScreenPos.x + _touchToTotemBaseOffset.x, _targetScreenPos.y + _touchToTotemBaseOffset.y,
                       0.0f);
  // The current face sets the mark to beat, so a move must bring the totem strictly closer to the
  // target. Standing 50 away gives 2500: a neighbour at 30 (900) is taken, one at 60 (3600) is
  // not.
  float best = ScreenDistanceSquared(NavigationCamera(), standing->worldPosition, target);
  NavEdge* chosenLevel = nullptr;
  NavEdge* chosenOwn = nullptr;
  for (std::size_t i = 0; i < _adjacentNavEdges.size() && i < navEdges.size(); ++i) {
    NavEdge* level = _adjacentNavEdges[i];
    const NavEdgeHolder* holder = navEdges[i].get();
    NavEdge* own = holder != nullptr ? holder->navEdge() : nullptr;
    if (level == nullptr || own == nullptr) continue;
    bool blocked = false;
    for (const Ref<NavBlocker>& held : nav->navBlocker()) {
      NavBlocker* blocker = held.get();
      // Blockers of other kinds are passed over. One that cuts this pair of edges rules out this
      // side alone.
      if (blocker != nullptr && HasBlockerKind(blocker->type, NavBlockerType::Totem) &&
          blocker->IsBlockingConnection(*level, *own)) {
        blocked = true;
        break;
      }
    }
    if (blocked) continue;
    if (!IsValidDestination(level->navFace) || level->navFace->navFaceType != NavFace::NavFaceType::Flat) continue;
    const float distance = ScreenDistanceSquared(Camera::main(), level->navFace->worldPosition, target);
    if (distance < best) {
      best = distance;
      chosenLevel = level;
      chosenOwn = own;
    }
  }
  if (chosenLevel == nullptr || chosenLevel == chosenOwn) return false;
  for (NavEdge* edge : standing->edges) {
    // The move must leave by the edge of the standing face that coincides with the chosen side
    // edge. The limit is a squared distance, so 0.01 means within 0.1 once flattened to the
    // camera. If no edge matches, no move starts.
    if (MathUtil::DistanceSquaredCameraFlattened(edge->cameraSpacePosition, chosenOwn->cameraSpacePosition) < 0.01f) {
      MoveFromTo(standing, edge, chosenLevel->navFace, chosenLevel);
      return true;
    }
  }
  return false;
}

void TotemCharacter::MoveFromTo(NavFace* originFace, NavEdge* originEdge, NavFace* destinationFace,
                                NavEdge* destinationEdge) {
  // A speed of 10 gives 0.1 s; zero or a negative speed falls back to one second and avoids the
  // division.
  const float duration = speed > 0.0f ? 1.0f / speed : 1.0f;
  _totemFaceInterpolator->TravelFromTo(originFace, originEdge, destinationFace, destinationEdge, duration,
                                       transform()->rotation());
  if (ParticleSystem* particles = moveParticles.get()) particles->Emit(3);
}

void TotemCharacter::RecalculateAdjacentEdges() {
  for (std::size_t i = 0; i < _adjacentNavEdges.size(); ++i) {
    const NavEdgeHolder* holder = i < navEdges.size() ? navEdges[i].get() : nullptr;
    NavEdge* own = holder != nullptr ? holder->navEdge() : nullptr;
    // Each slot is overwritten, with null where there is no edge or no match, so no earlier
    // neighbour lingers.
    _adjacentNavEdges[i] = own != nullptr ? FindAdjacentEdge(own) : nullptr;
  }
}

// Finds the level edge that meets this side edge on screen and lies nearest the camera. Candidates
// come from the edge's own zone and those around it, and each must belong to a flat face, connect
// in camera space and not be hidden by another candidate's face.
NavEdge* TotemCharacter::FindAdjacentEdge(NavEdge* own) {
  candidateEdgeHolder.clear();
  const ScreenZone* zone = own->screenZone;
  NavService* nav = NavService::Peek();
  if (zone == nullptr || nav == nullptr) return nullptr;  // off the grid
  nav->EdgesInZoneAndNeighbours(*zone, candidateEdgeHolder);
  NavEdge* best = nullptr;
  for (NavEdge* candidate : candidateEdgeHolder) {
    if (candidate == own || candidate->navFace == nullptr) continue;
    // A smaller z counts as nearer. With a match at z 5, a candidate at 7 or at 5 is skipped
    // before the costlier tests and one at 3 goes on, so the first of equals is kept.
    if (best != nullptr && !(candidate->cameraSpacePosition.z < best->cameraSpacePosition.z)) continue;
    if (candidate->isClosedEdge && NavService::IsFaceOccluded(*own->navFace, *candidate->navFace)) continue;
    if (candidate->navFace->navFaceType != NavFace::NavFaceType::Flat) continue;
    const bool ownNearer = own->cameraSpacePosition.z <= candidate->cameraSpacePosition.z;
    // The nearer edge is passed first; at equal depth that is the totem's own.
    NavService::GetConnectionResults(_tempConnectonResult, ownNearer ? *own : *candidate, ownNearer ? *candidate : *own);
    if (!_tempConnectonResult.closeInCameraSpace || !_tempConnectonResult.IsConnectionPerpendicular()) continue;
    bool hidden = false;
    for (const NavEdge* other : candidateEdgeHolder) {
      // The totem's own faces are left out, so it can't hide the very face it would move to.
      if (other == candidate || other == own || other->navFace == nullptr || IsTotemFace(other->navFace)) continue;
      if (other->navFace != candidate->navFace && NavService::IsFaceOccluded(*candidate->navFace, *other->navFace)) {
        hidden = true;
        break;
      }
    }
    // Taken only after the hidden test, so a covered edge can't shut out a visible one behind it.
    if (!hidden) best = candidate;
  }
  return best;
}

void TotemCharacter::PlaySounds() {
  const bool resting = atRest();
  if (!resting && !_totemIsLocomoting) {
    _totemIsLocomoting = true;
    AudioEventManager::PostEvent(totemStartMovingAudioEvent, gameObject());
  } else if (resting && _finishedMovingLastFrame && _totemIsLocomoting) {
    _totemIsLocomoting = false;
    AudioEventManager::PostEvent(totemStopMovingAudioEvent, gameObject());
  }
}

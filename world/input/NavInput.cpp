/*
 * Turns a point on screen into a nav face and sends the registered characters to it.
 * PopulateCandidateFacesForTapPosition gathers the faces near a touch, and FindBestNavForTap later
 * picks one from that stored list, so the first must run before a broadcast by screen point. That
 * broadcast passes the chosen face to the overload taking a face, which checks the door, plays the
 * ping and gives the walking orders. Faces are held as plain pointers and are tested with
 * IsLiveFace before a stored list is used again.
 */
#include "world/input/NavInput.h"

#include <algorithm>

#include "characters/ai/AICharacter.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/logging/D.h"
#include "engine/input/Input.h"
#include "movers/input/GameTouch.h"
#include "presentation/camera/CameraUtil.h"
#include "world/doors/Door.h"
#include "world/input/NavIndicator.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavService.h"
#include "world/path/AStarPathfinder.h"

namespace {

// Two faces closer than this on screen (squared pixels) are one join: the nearer one stands for both.
constexpr float kSamePixelSqr = 0.0001f;

// Ignores z, so faces at different depths compare purely by where they appear. The result is
// squared and must be compared with squared limits.
float ScreenDistanceSqr(const Vector3& projected, const Vector3& point) {
  const float dx = projected.x - point.x;
  const float dy = projected.y - point.y;
  return dx * dx + dy * dy;
}

}  // namespace

NavInput::NavInput() {
  _tapInputCloseFaces.reserve(FACE_LIST_CAPACITY);
  _tapInputAccessibleFaces.reserve(FACE_LIST_CAPACITY);
  characters.reserve(4);
}

// Compares addresses without reading the face, so it can be asked about a pointer whose face is
// already gone. With no navigation service, no face counts as live.
bool NavInput::IsLiveFace(const NavFace* face) {
  if (face == nullptr) return false;
  const NavService* nav = NavService::Instance();
  if (nav == nullptr) return false;
  return std::find(nav->navFaces.begin(), nav->navFaces.end(), face) != nav->navFaces.end();
}

void NavInput::Awake() {
  _instance = this;
  _enableNavInput = true;
}

void NavInput::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void NavInput::Update() {
  if (!debugInput || !Input::GetMouseButtonDown(0)) return;
  // The debug press is no touch: collect its own candidates before choosing.
  PopulateCandidateFacesForTapPosition(Input::mousePosition());
  BroadcastNavigateToAllCharacters(Input::mousePosition(), false);
}

// --- registered characters

void NavInput::RegisterCharacterForInput(AICharacter* character) {
  if (character == nullptr) return;
  // Destroyed characters are dropped here, which keeps the list from growing with dead entries.
  // Registering the same character twice has no effect.
  std::erase_if(characters, [](const Ref<AICharacter>& held) { return held.get() == nullptr; });
  for (const Ref<AICharacter>& held : characters)
    if (held.get() == character) return;
  characters.emplace_back(character);
}

void NavInput::UnregisterCharacterForInput(AICharacter* character) {
  std::erase_if(characters,
                [character](const Ref<AICharacter>& held) { return held.get() == nullptr || held.get() == character; });
}

bool NavInput::CanCharacterReceiveNavInput(const AICharacter* character) const {
  if (character == nullptr) return false;
  return std::any_of(characters.begin(), characters.end(),
                     [character](const Ref<AICharacter>& held) { return held.get() == character; });
}

bool NavInput::CanBaseCharacterReceiveNavInput(const BaseCharacterLocomotion* locomotion) const {
  if (locomotion == nullptr) return false;
  return std::any_of(characters.begin(), characters.end(), [locomotion](const Ref<AICharacter>& held) {
    const AICharacter* character = held.get();
    return character != nullptr && character->baseCharLocomotion.get() == locomotion;
  });
}

// --- candidates and the face choice

bool NavInput::PopulateCandidateFacesForTapPosition(const Vector2& screenPoint) {
  // Cleared before the early return, so a failed gathering leaves no candidates from an earlier
  // touch.
  _tapInputCloseFaces.clear();
  const NavService* nav = NavService::Instance();
  Camera* camera = CameraUtil::GetCamera();
  const float unitsPerPixel = CameraUtil::GetPixelToWorldUnitsConversionFactor();
  // Written as a negated comparison so that NaN is refused along with zero and negative factors,
  // before the division below.
  if (nav == nullptr || camera == nullptr || !(unitsPerPixel > 0.0f)) return false;
  // Converts the radius from world units to pixels: a radius of 1 at 0.01 units per pixel is 100
  // pixels, compared below as 10000 squared.
  const float radius = faceTapRadius / unitsPerPixel;
  const float radiusSqr = radius * radius;
  const Vector3 point(screenPoint);

  const std::size_t count = nav->navFaces.size();
  for (std::size_t i = 0; i < count; ++i) {
    NavFace* face = nav->navFaces[i];
    if (face == nullptr || !face->enable || !(face->screenUp.z < 0.0f)) continue;
    if (face->navFaceType == NavFace::NavFaceType::Ladder && !(face->screenNormal.z < 0.0f)) continue;
    const Vector3 projected = camera->WorldToScreenPoint(face->worldPosition);
    if (!(ScreenDistanceSqr(projected, point) < radiusSqr)) continue;

    bool sharesPixel = false;
    // held is a reference to the list's slot, so assigning to it swaps the nearer face in without
    // growing the list. Faces 0.005 pixels apart give 0.000025, below the 0.0001 limit, and share
    // one slot; the one with the smaller camera-space z stays.
    for (NavFace*& held : _tapInputCloseFaces) {
      if (!(ScreenDistanceSqr(camera->WorldToScreenPoint(held->worldPosition), projected) < kSamePixelSqr)) continue;
      if (face->cameraSpacePosition.z < held->cameraSpacePosition.z) held = face;
      sharesPixel = true;
      break;
    }
    if (!sharesPixel) _tapInputCloseFaces.push_back(face);
  }
  return !_tapInputCloseFaces.empty();
}

// True if some character stands on the face already or has a path to it. Each query's result is
// read from lastPath() straight after the call, since the pathfinder is a shared instance. Without
// a pathfinder only the standing test can succeed.
bool NavInput::IsReachableBySomeCharacter(NavFace* face) const {
  AStarPathfinder* pathfinder = AStarPathfinder::Instance();
  for (const Ref<AICharacter>& held : characters) {
    const AICharacter* character = held.get();
    if (character == nullptr) continue;
    const BaseCharacterLocomotion* locomotion = character->baseCharLocomotion.get();
    NavFace* standing = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    if (standing == nullptr) continue;
    if (standing == face) return true;
    if (pathfinder == nullptr) continue;
    pathfinder->PathFromTo(standing, face, locomotion->navPermissions, static_cast<int>(NavBlockerType::Normal));
    if (!pathfinder->lastPath().empty()) return true;
  }
  return false;
}

NavFace* NavInput::FindBestNavForTap(const Vector2& screenPoint) {
  _tapPosition = Vector3(screenPoint);
  // A face may have gone between the touch's start and its tap.
  std::erase_if(_tapInputCloseFaces, [](const NavFace* face) { return !IsLiveFace(face); });
  if (_tapInputCloseFaces.empty()) return nullptr;
  // A lone candidate is returned without asking whether anyone can reach it. The accessible list
  // is not refreshed on this path and still holds an earlier tap's result.
  if (_tapInputCloseFaces.size() == 1) return _tapInputCloseFaces.front();

  _tapInputAccessibleFaces.clear();
  for (NavFace* face : _tapInputCloseFaces)
    if (IsReachableBySomeCharacter(face)) _tapInputAccessibleFaces.push_back(face);
  if (_tapInputAccessibleFaces.size() == 1) return _tapInputAccessibleFaces.front();

  // When no candidate is reachable, the choice falls back to all of them, so the tap still yields
  // a face.
  const std::vector<NavFace*>& pool = _tapInputAccessibleFaces.empty() ? _tapInputCloseFaces : _tapInputAccessibleFaces;
  Camera* camera = CameraUtil::GetCamera();
  if (camera == nullptr) return pool.front();
  NavFace* best = nullptr;
  float bestDistance = 0.0f;
  for (NavFace* face : pool) {
    const float distance = ScreenDistanceSqr(camera->WorldToScreenPoint(face->worldPosition), _tapPosition);
    // The strict comparison keeps the earlier face on a tie: squared distances of 25, 9 and 9
    // choose the second.
    if (best == nullptr || distance < bestDistance) {
      best = face;
      bestDistance = distance;
    }
  }
  return best;
}

// --- taps and broadcasts

void NavInput::OnTap(GameTouch& touch) {
  if (!_enableNavInput) return;
  // Recorded before a face is looked for, so a tap that hits nothing still counts as input, while
  // one made with input disabled does not.
  _lastInputTime = Time::time();
  BroadcastNavigateToAllCharacters(touch.position, true);
}

void NavInput::BroadcastNavigateToAllCharacters(const Vector2& screenPoint, bool shouldPing) {
  if (!_enableNavInput) return;
  NavFace* face = FindBestNavForTap(screenPoint);
  // Stored even when null, and before the door check, so chosenFace() can name a face that no
  // character was sent to.
  _tapInputChosenFace = face;
  if (face != nullptr) BroadcastNavigateToAllCharacters(face, shouldPing);
}

void NavInput::BroadcastNavigateToAllCharacters(NavFace* face, bool shouldPing) {
  // The enable flag is tested again because a candidate may have been switched off since the touch
  // began.
  if (face == nullptr || !face->enable || !_enableNavInput) return;
  // A door that is not taking characters swallows the tap, unpinged.
  if (const NavService* nav = NavService::Instance())
    if (const Door* door = nav->GetDoorFromNavFace(face); door != nullptr && !door->isAcceptingCharacters()) return;
  // The ping comes before the characters are asked, so it plays even if none of them can receive
  // input.
  if (shouldPing)
    if (NavIndicator* indicator = NavIndicator::Instance()) indicator->PlayNavPing(face);
  // By index: a character told to walk may register or unregister others.
  for (std::size_t i = 0; i < characters.size(); ++i) {
    AICharacter* character = characters[i].get();
    if (character != nullptr && character->CanReceiveInput()) character->NavigateTo(face);
  }
}

// Works apart from the tap path: it looks at neither the candidate list, the input flag nor the
// door check. The first character found with the id is used, and defaultCharacter stands in when
// there is none.
void NavInput::TeleportWithScreenPoint(const Vector2& screenPoint, int characterDebugId) {
  AICharacter* chosen = nullptr;
  for (AICharacter* character : FindObjectsOfType<AICharacter>())
    if (character->debugId == characterDebugId) {
      chosen = character;
      break;
    }
  if (chosen == nullptr) chosen = defaultCharacter.get();
  NavService* nav = NavService::Instance();
  if (chosen == nullptr || nav == nullptr) return;
  NavFace* face = nav->GetNavClosestToScreenPoint(Vector3(screenPoint));
  if (face != nullptr) chosen->TeleportToNav(face, nullptr);
}

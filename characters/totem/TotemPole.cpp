/*
 * Moves a pole step by step across linked flat faces toward a screen position while it is dragged,
 * and holds it on its face otherwise. AfterUpdates drives this: its first call runs Setup, and
 * during a drag it lets ChooseStep pick a neighbour, advances the step and ends it through Stop.
 * Stop clears the drag as well, so SetDrag has to be called again before another step can begin.
 */
#include "characters/totem/TotemPole.h"

#include <algorithm>

#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavService.h"

namespace {

float ScreenDistanceSquared(const Camera* camera, const Vector3& world, const Vector3& target) {
  // Without a camera the answer is the largest float, so a face measured this way is never
  // strictly nearer than the best one so far.
  if (camera == nullptr) return 3.4028235e38f;
  const Vector3 p = camera->WorldToScreenPoint(world);
  const float dx = p.x - target.x, dy = p.y - target.y;
  return dx * dx + dy * dy;
}

}  // namespace

Vector3 TotemPole::GetDepthOffsetFromFace(const NavFace* face) {
  return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
      CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
}

void TotemPole::Teleport(NavFace* destination) {
  if (destination == nullptr) return;
  NavEdge* edge = destination->edges.Length() > 0 ? destination->edges[0] : nullptr;
  // The step gets no end face, which is how AfterUpdates knows that there is nothing to advance.
  _currentStep.SetStep(destination, edge, nullptr, nullptr, 0.0f, 0.5f);
  _moving = false;
  transform()->SetPosition(destination->worldPosition + GetDepthOffsetFromFace(destination));
  transform()->SetRotation(destination->worldRotation);
}

void TotemPole::Stop() {
  Teleport(_currentStep.currentFace());
  _dragged = false;
}

bool TotemPole::IsAnyCharacterOnNavFace(const NavFace* face) const {
  return std::any_of(_allCharacters.begin(), _allCharacters.end(), [face](const Ref<BaseCharacterLocomotion>& held) {
    return held.get() != nullptr && held->currentFace() == face;
  });
}

void TotemPole::Setup() {
  // Despite its name the flag means that setup has been done: AfterUpdates calls Setup while it is
  // false.
  _firstUpdate = true;
  NavService* nav = NavService::Instance();
  Teleport(nav != nullptr ? nav->GetNavClosestToWorldPoint(transform()->position()) : nullptr);
  // Gathered once, so characters created later do not block a face. The pole leaves itself out, or
  // its own face would count as occupied.
  _allCharacters.clear();
  for (BaseCharacterLocomotion* character : FindObjectsOfType<BaseCharacterLocomotion>())
    if (character != this) _allCharacters.emplace_back(character);
}

void TotemPole::AfterUpdates() {
  if (!_firstUpdate) Setup();
  NavFace* start = _currentStep.start.face;
  if (start == nullptr) return;
  if (!_dragged) {
    // Placed again on every call, so a resting pole follows its face when that moves.
    transform()->SetPosition(start->worldPosition + GetDepthOffsetFromFace(start));
    transform()->SetRotation(start->worldRotation);
    return;
  }
  ChooseStep();
  if (_currentStep.end.face == nullptr) return;
  _moving = true;
  // At speed 10 a frame of 0.02 s adds 0.2, so a step lasts about five such frames.
  _currentStep.SetProgress(std::clamp(_currentStep.progress + speed * Time::deltaTime(), 0.0f, 1.0f));
  transform()->SetPosition(_currentStep.GetCurrentWorldPosition() + GetDepthOffsetFromFace(_currentStep.start.face));
  if (_currentStep.progress >= 1.0f) Stop();
}

void TotemPole::ChooseStep() {
  NavService* nav = NavService::Instance();
  NavFace* start = _currentStep.start.face;
  if (nav == nullptr) return;
  NavFace* best = start;
  // The start face sets the distance to beat, so the pole stays unless a neighbour is strictly
  // nearer: 100 pixels away is 10000 squared, and a neighbour at 60 wins with 3600.
  float bestDistance = ScreenDistanceSquared(nav->mainCamera.get(), start->worldPosition, _targetScreenPos);
  for (NavFace* face :
       nav->GetConnectedFacesInRadius(start, 1, navPermissions, static_cast<int>(NavBlockerType::Totem))) {
    if (IsAnyCharacterOnNavFace(face) || face->navFaceType != NavFace::NavFaceType::Flat) continue;
    const float distance = ScreenDistanceSquared(Camera::main(), face->worldPosition, _targetScreenPos);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = face;
    }
  }
  // A face that is already an end of the step leaves its progress running; setting the step again
  // each frame would put it back to 0.
  if (best == _currentStep.start.face || best == _currentStep.end.face) return;
  NavFace* current = _currentStep.currentFace();
  const NavEdgeLink* link = nav->GetLink(current, best);
  if (link == nullptr) return;
  // The link may hold its two edges in either order, so the side that lies on the current face is
  // looked up.
  NavEdge* onCurrent = link->a->navFace == current ? link->a : link->b;
  NavEdge* onBest = onCurrent == link->a ? link->b : link->a;
  _currentStep.SetStep(current, onCurrent, best, onBest, 0.0f, 0.5f);
}

/*
 * Keeps the nav faces found under this object at their holders' poses and moves a totem's edges
 * between screen zones. OnEnable adds a frame pass that refreshes the collected faces, while the
 * probe faces are refreshed by a separate call. Re-filing takes two calls: SetOldZonesForEdges
 * records where up to four edges are filed, and SetNewZonesForEdges must then get the same edges
 * in the same order, since the slots are matched by index.
 */
#include "characters/totem/TotemNavUpdater.h"

#include <algorithm>

#include "core/services/FramePassOrder.h"
#include "presentation/camera/CameraUtil.h"
#include "world/nav/NavService.h"
#include "world/nav/ScreenZone.h"

void TotemNavUpdater::Start() { CollectFaces(); }

// Called from Start and from the frame pass, so whichever runs first fills the list and the flag
// keeps it from being filled twice. Holders attached later are not picked up.
void TotemNavUpdater::CollectFaces() {
  if (_collected) return;
  _collected = true;
  std::vector<NavFaceHolder*> holders;
  gameObject()->GetComponentsInChildren(holders, true);
  for (NavFaceHolder* holder : holders) _totemFaces.emplace_back(holder);
}

void TotemNavUpdater::OnEnable() {
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::TotemFaces,
                                            [this] { UpdateTotemFaceTransforms(); });
}

void TotemNavUpdater::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

void TotemNavUpdater::OnDestroy() {
  _totemFaces.clear();
  totemProbeFaces.clear();
  _oldScreenZones = {};
}

bool TotemNavUpdater::Carries(const NavFace* face) const {
  if (face == nullptr) return false;
  return std::any_of(_totemFaces.begin(), _totemFaces.end(), [face](const Ref<NavFaceHolder>& holder) {
    return holder.get() != nullptr && holder->navFace() == face;
  });
}

void TotemNavUpdater::Refresh(NavFaceHolder* holder) {
  if (holder == nullptr || holder->navFace() == nullptr) return;
  NavFace* face = holder->navFace();
  holder->SetHolderFacePositionRotation();
  const NavService* nav = NavService::Peek();
  // Needs the world position just taken from the holder. Without a navigation service or its
  // camera space, the last camera-space position stays.
  if (nav != nullptr && nav->cameraSpace() != nullptr) face->cameraSpacePosition = nav->ToCameraSpace(face->worldPosition);
  Camera* camera = CameraUtil::GetCamera();
  face->UpdatePositionAndRotation(camera != nullptr ? camera->forward() : Vector3::forward);
}

void TotemNavUpdater::UpdateTotemFaceTransforms() {
  CollectFaces();
  for (const Ref<NavFaceHolder>& holder : _totemFaces) Refresh(holder.get());
}

void TotemNavUpdater::UpdateTotemNavProbeFaces() {
  for (const Ref<NavFaceHolder>& holder : totemProbeFaces) Refresh(holder.get());
}

void TotemNavUpdater::SetOldZonesForEdges(const std::vector<Ref<NavEdgeHolder>>& navEdges) {
  for (std::size_t i = 0; i < _oldScreenZones.size(); ++i) {
    const NavEdgeHolder* holder = i < navEdges.size() ? navEdges[i].get() : nullptr;
    const NavEdge* edge = holder != nullptr ? holder->navEdge() : nullptr;
    // Slots without an edge are cleared too, so no zone from an earlier move is left in them.
    _oldScreenZones[i] = edge != nullptr ? edge->screenZone : nullptr;
  }
}

void TotemNavUpdater::SetNewZonesForEdges(const std::vector<Ref<NavEdgeHolder>>& navEdges) {
  NavService* nav = NavService::Peek();
  if (nav == nullptr || !nav->isInitialised() || nav->isInert()) return;
  for (std::size_t i = 0; i < _oldScreenZones.size() && i < navEdges.size(); ++i) {
    const NavEdgeHolder* holder = navEdges[i].get();
    NavEdge* edge = holder != nullptr ? holder->navEdge() : nullptr;
    if (edge == nullptr) continue;
    ScreenZone* old = _oldScreenZones[i];
    // Looks up by the edge's camera-space position, which must already be that of the new place;
    // with the old one the same zone is found and the edge stays filed where it was.
    ScreenZone* zone = nav->camNavSpace.GetZoneContainingPosition(edge->cameraSpacePosition.x, edge->cameraSpacePosition.y);
    if (zone == old) continue;
    if (old != nullptr) old->RemoveContainedEdge(edge);
    edge->screenZone = zone;
    nav->NoteEdgeOutputsEdited();
    if (zone == nullptr) continue;  // off the grid: no zone, so no neighbours either
    zone->AddEdge(edge);
    nav->camNavSpace.AddUsedScreenZone(zone);
  }
}

/*
 * Creates a face from a scene object and its child edge holders, and registers it with the
 * navigation service while the object is enabled. The face is made once, on the first enable, and
 * kept through later disables. After that, Update copies the transform's pose into it whenever the
 * transform has changed.
 */
#include "world/nav/NavFaceHolder.h"

#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavService.h"

void NavFaceHolder::OnEnable() {
  if (_navFace == nullptr) {
    CreateFace();
    // The new face already has this pose and starts dirty, so Update has nothing to copy.
    transform()->hasChanged = false;
  } else {
    // Enabled again: same face and edges, re-posed on the next frame.
    transform()->hasChanged = true;
  }
  if (NavService* service = NavService::Instance()) service->RegisterNavFace(_navFace.get());
}

void NavFaceHolder::CreateFace() {
  _navFace = std::make_unique<NavFace>(transform()->position(), transform()->rotation(), false, offScreen);
  // Set directly, since the SetupAs functions would also replace the child edges with a standard
  // layout.
  _navFace->navFaceType = navFaceType;
  _navFace->name = gameObject()->name;
  _navFace->hasManualDepthOffset = hasManualDepthOffset;
  _navFace->manualDepthOffset = manualDepthOffset;
  _navFace->navAudioType = navAudioType;
  _navFace->cullUnusedEdges = false;
  std::vector<NavEdgeHolder*> holders;
  gameObject()->GetComponentsInChildren(holders, false);
  std::vector<std::unique_ptr<NavEdge>> edges;
  edges.reserve(holders.size());
  // Init looks up this holder's face through its parent, so _navFace must exist by now; holders
  // that return none are skipped.
  for (NavEdgeHolder* holder : holders)
    if (auto edge = holder->Init()) edges.push_back(std::move(edge));
  _navFace->SetEdges(std::move(edges));
}

void NavFaceHolder::OnDisable() {
  if (_navFace == nullptr) return;
  if (NavService* service = NavService::Instance()) service->UnRegisterNavFace(_navFace.get());
}

void NavFaceHolder::Update() {
  if (!transform()->hasChanged) return;
  SetHolderFacePositionRotation();
  transform()->hasChanged = false;
}

void NavFaceHolder::SetHolderFacePositionRotation() {
  if (_navFace == nullptr) return;
  _navFace->UpdatePositionAndRotation(transform()->position(), transform()->rotation());
  // Setting the pose alone would leave the edges as they were at the next refresh.
  _navFace->dirty = true;
}

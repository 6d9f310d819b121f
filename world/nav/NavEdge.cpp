/*
 * Derives an edge's world and camera-space placement from its owning face and holds the links made
 * to other edges. UpdateVectors reads the face's world position, rotation and camera-space
 * position as they stand, so the face must be brought up to date first.
 */
#include "world/nav/NavEdge.h"

#include "presentation/camera/CameraUtil.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

NavEdge::NavEdge(NavFace* face, const Vector3& localPosition, const Quaternion& localRotation)
    : id(ID_PROVIDER++), localPosition(localPosition), localRotation(localRotation), navFace(face) {
  connectedEdges.reserve(4);
  _connectedLinks.reserve(4);
  navService = NavService::Instance();
  _camera = CameraUtil::GetCamera();
}

void NavEdge::UpdateVectors() {
  Camera* camera = _camera.get();
  if (camera == nullptr) camera = CameraUtil::GetCamera();
  // Without any camera, look along world +z, as a camera at rest would.
  UpdateVectors(camera != nullptr ? camera->forward() : Vector3::forward);
}

void NavEdge::UpdateVectors(const Vector3& cameraForward) {
  navFace->_lastRefresh.service = nullptr;
  worldPosition = navFace->worldPosition + navFace->worldRotation * localPosition;
  const Quaternion r = navFace->worldRotation * localRotation;
  // Equal parts of up and forward, each about 0.7071, give a unit vector at 45 degrees to both.
  mid = r * Vector3(0.0f, root2over2, root2over2);
  worldForward = r * Vector3::forward;
  worldUp = r * Vector3::up;
  NavService* service = navService.get();
  cameraSpacePosition = service != nullptr ? service->ToCameraSpace(worldPosition) : worldPosition;
  // Taken from the face rather than the edge, so edges refreshed from the same face state share
  // one depth even when the face is tilted.
  faceCameraDepth = navFace->cameraSpacePosition.z;
  // For unit vectors, below -0.1 means more than about 95.7 degrees from the camera's forward, so
  // directions seen almost side-on do not count as facing.
  isCameraFacing = Vector3::Dot(cameraForward, worldForward) < -0.1f;
  isUpCameraFacing = Vector3::Dot(cameraForward, worldUp) < -0.1f;
  if (service != nullptr) service->NoteEdgeRefreshed(*this);
}

// Clears this edge's side only: an edge linked to it goes on listing it until that edge is reset
// too.
void NavEdge::Reset() {
  connectedEdges.clear();
  _connectedLinks.clear();
  screenZone = nullptr;
  flatEdgeConnectedDownwards = false;
}

NavEdge* NavEdge::GetOppositeEdge() const {
  NavEdge* best = nullptr;
  // Starts below zero so that another edge at the very same position can still be chosen.
  float bestDistance = -1.0f;
  for (NavEdge* other : navFace->edges) {
    if (other == this) continue;
    const float distance = Vector3::Distance(worldPosition, other->worldPosition);
    if (distance > bestDistance) {
      bestDistance = distance;
      best = other;
    }
  }
  return best;
}

std::string NavEdge::ToString() const { return "NavEdge: id = " + std::to_string(id); }

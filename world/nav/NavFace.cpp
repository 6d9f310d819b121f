/*
 * Keeps a face's edges, pose and derived vectors, and has the navigation service forget the face
 * before its edges are destroyed. The three setups build a fixed edge layout and hand it to
 * SetEdges, which detaches the old edges before replacing them. A refresh then turns the current
 * pose into up, normal and camera-frame vectors, recomputing the edges only when the face is
 * dirty.
 */
#include "world/nav/NavFace.h"

#include <cassert>

#include "presentation/camera/CameraUtil.h"
#include "world/nav/NavService.h"

NavFace::EdgeContainer::EdgeContainer(std::vector<std::unique_ptr<NavEdge>> edges)
    : containedEdges(std::move(edges)), containedCount(static_cast<int>(containedEdges.size())) {
  _view.reserve(containedEdges.size());
  for (const auto& edge : containedEdges) _view.push_back(edge.get());
}

NavEdge* NavFace::EdgeContainer::operator[](int i) const {
  // The bound is the whole array, not the live count, so removed edges can still be reached by
  // index.
  assert(i >= 0 && i < static_cast<int>(_view.size()));
  return _view[static_cast<std::size_t>(i)];
}

// Swapping keeps the removed edge alive and both arrays in the same order: RemoveAt(1) on A B C D
// gives A C D B with a count of 3.
void NavFace::EdgeContainer::RemoveAt(int i) {
  assert(i >= 0 && i < containedCount);
  for (int j = i; j + 1 < containedCount; ++j) {
    std::swap(containedEdges[static_cast<std::size_t>(j)], containedEdges[static_cast<std::size_t>(j + 1)]);
    std::swap(_view[static_cast<std::size_t>(j)], _view[static_cast<std::size_t>(j + 1)]);
  }
  --containedCount;
}

NavFace::NavFace(const Vector3& position, const Quaternion& rotation, bool autoCreateFlatEdges, bool offScreen)
    : offScreen(offScreen), worldRotation(rotation) {
  worldPosition = position;
  if (autoCreateFlatEdges) SetupAsFlat();
}

NavFace::~NavFace() {
  DetachFromServices();
  // A face made later at this address is another face: what a reader kept of this one no longer holds.
  NavFaceLinkChanges::Note();
}

void NavFace::DetachFromServices() {
  // Links and zones of the last rebuild may still name these edges; the service drops them before they go.
  NavService* told = nullptr;
  // Walks the whole array rather than the live range, because links may also name edges that
  // RemoveAt took out.
  for (const auto& edge : edges.containedEdges) {
    NavService* service = edge->navService.get();
    if (service != nullptr && service != told) {
      service->ForgetFace(this);
      told = service;
    }
  }
}

namespace {

struct EdgeSpec {
  Vector3 position;
  Vector3 direction;
};

std::vector<std::unique_ptr<NavEdge>> MakeEdges(NavFace* face, std::initializer_list<EdgeSpec> specs) {
  std::vector<std::unique_ptr<NavEdge>> made;
  made.reserve(specs.size());
  for (const EdgeSpec& layout : specs)
    made.push_back(std::make_unique<NavEdge>(face, layout.position, Quaternion::LookRotation(layout.direction, Vector3::up)));
  return made;
}

}  // namespace

void NavFace::SetEdges(std::vector<std::unique_ptr<NavEdge>> newEdges) {
  // Without this, matching inputs could let the service skip the refresh that the new edges need.
  _lastRefresh.service = nullptr;
  // Replacing the edges of a registered face unregisters it: the service must not keep the old ones.
  DetachFromServices();
  // Destroys the old edges, so it must follow the detach, which still reads them.
  edges = EdgeContainer(std::move(newEdges));
}

void NavFace::SetupAsFlat() {
  SetEdges(MakeEdges(this, {{{-0.5f, 0.0f, 0.0f}, Vector3::left},
                            {{0.5f, 0.0f, 0.0f}, Vector3::right},
                            {{0.0f, 0.0f, 0.5f}, Vector3::forward},
                            {{0.0f, 0.0f, -0.5f}, Vector3::back}}));
  for (NavEdge* edge : edges) edge->UpdateVectors();
  navFaceType = NavFaceType::Flat;
}

void NavFace::SetupAsStairs() {
  // The low edge looks forward and the high one back, so the slope descends along local +z.
  SetEdges(MakeEdges(this, {{{0.0f, -0.5f, 0.5f}, Vector3::forward}, {{0.0f, 0.5f, -0.5f}, Vector3::back}}));
  for (NavEdge* edge : edges) edge->UpdateVectors();
  navFaceType = NavFaceType::Stairs;
}

void NavFace::SetupAsLadder() {
  // Both edges lie in the ladder's plane: the top one looks back over it, the bottom one out along
  // the face's normal.
  SetEdges(MakeEdges(this, {{{0.0f, 0.5f, 0.0f}, Vector3::back}, {{0.0f, -0.5f, 0.0f}, Vector3::forward}}));
  for (NavEdge* edge : edges) edge->UpdateVectors();
  navFaceType = NavFaceType::Ladder;
}

void NavFace::UpdatePositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  worldPosition = position;
  worldRotation = rotation;
}

void NavFace::UpdatePositionAndRotation(const Vector3& cameraForward) {
  Camera* camera = CameraUtil::GetCamera();
  const Quaternion toCamera =
      camera != nullptr ? Quaternion::Inverse(camera->transform()->rotation()) : Quaternion::identity;
  // With no camera, the identity makes the screen vectors equal the world ones.
  RefreshWithCamera(cameraForward, toCamera);
}

void NavFace::RefreshWithCamera(const Vector3& cameraForward, const Quaternion& worldToCamera) {
  _lastRefresh.service = nullptr;
  // Only the edges depend on dirty; the vectors below are recomputed on every call. Whoever moves
  // the face must therefore set dirty, or its edges keep their old vectors.
  if (dirty)
    for (NavEdge* edge : edges) edge->UpdateVectors(cameraForward);
  worldUp = worldRotation * Vector3::up;
  switch (navFaceType) {
    case NavFaceType::Flat:
      worldNormal = worldUp;
      break;
    case NavFaceType::Stairs:
      // Halfway between up and forward, square to the slope: an unrotated face gets about (0,
      // 0.71, 0.71).
      worldNormal = Vector3::Slerp(worldUp, worldRotation * Vector3::forward, 0.5f);
      break;
    case NavFaceType::Ladder:
      worldNormal = worldRotation * Vector3::forward;
      break;
  }
  screenUp = worldToCamera * worldUp;
  screenNormal = worldToCamera * worldNormal;
  dirty = false;
}

NavEdge* NavFace::GetEdgeClosestToDirection(const Vector3& direction) const {
  NavEdge* best = nullptr;
  // Below -1, the lowest dot product of two unit vectors, so for a unit direction any edge beats
  // it and only a face without edges returns null.
  float bestScore = -1.1f;
  for (NavEdge* edge : edges) {
    const float score = Vector3::Dot(direction, (edge->worldPosition - worldPosition).normalized());
    // Strictly greater, so the earlier edge wins a tie: on an unrotated flat face, a direction
    // midway between right and forward picks right.
    if (score > bestScore) {
      bestScore = score;
      best = edge;
    }
  }
  return best;
}

std::string NavFace::ToString() const {
  return "NavFace: edge[0].id = " + (edges.Length() > 0 ? std::to_string(edges[0]->id) : std::string("none"));
}

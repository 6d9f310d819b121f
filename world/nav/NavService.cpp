#include "world/nav/NavService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/services/FinalUpdateService.h"
#include "core/services/FramePassOrder.h"
#include "core/util/ListExtensions.h"
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraUtil.h"

NavService::NavService() {
  navFaces.reserve(4000);
  navEdges.reserve(75000);
  offScreenNavEdges.reserve(1024);
}

NavService* NavService::Instance() {
  NavService* service = Slot();
  if (service == nullptr) {
    service = FindObjectOfType<NavService>();
    if (service == nullptr || service->_destroyed) return nullptr;
    SetSlot(service);
  }
  if (!service->_initialised) service->Init();
  return service;
}

void NavService::Init() {
  if (_initialised) return;
  _initialised = true;
  CameraController* rig = CameraController::Instance();
  if (rig == nullptr) {
    D::Error("Nav", "No Camera Controller Found! Probably need to add Brisel camera prefab to scene!");
    _inert = true;
    return;
  }
  _cameraSpace = rig->cameraMovementTarget.get();
  mainCamera = rig->GetComponentInChildren<Camera>(true);
  if (_cameraSpace.get() == nullptr) {
    D::Error("Nav", "The Camera Controller has no cameraMovementTarget; navigation has no camera space", rig);
    _inert = true;
    return;
  }
  for (NavBlocker* blocker : FindObjectsOfType<NavBlocker>()) _navBlocker.emplace_back(blocker);
  CollectCharacters();
  CollectDoors();
  if (navEdgeLinkPoolSize <= 0 || navConnectionResultsPoolSize <= 0) {
    D::Error("Nav", "Nav pool sizes must be positive; using 5000", this);
    if (navEdgeLinkPoolSize <= 0) navEdgeLinkPoolSize = 5000;
    if (navConnectionResultsPoolSize <= 0) navConnectionResultsPoolSize = 5000;
  }
  _navEdgeLinkPool.InitPool(navEdgeLinkPoolSize);
  _navConnectionResultsPool.InitPool(navConnectionResultsPoolSize);
  _navLinkQueryMap.Init(navEdgeLinkPoolSize);
  // Every link comes from the pool, so the list never outgrows it.
  navLinks.reserve(static_cast<std::size_t>(std::max(2000, navEdgeLinkPoolSize)));
  camNavSpace.CreateZonesDictionary(this);
  CalculateAngularTolerancesFromAngle(angleTolerance, _angularToleranceOrthogonal, _angularToleranceParallel);
}

void NavService::CalculateAngularTolerancesFromAngle(float angle, float& orthogonal, float& parallel) {
  constexpr float kDegToRad = 0.017453292f;
  parallel = 1.0f - std::cos(angle * kDegToRad);
  orthogonal = std::cos(90.0f * kDegToRad) - std::cos((angle + 90.0f) * kDegToRad);
}

void NavService::Awake() {
  Service::Awake();
  FinalUpdateService::navigationFinalUpdate = [] {
    NavService* nav = Peek();
    if (nav == nullptr) return false;
    nav->FinalUpdate();
    return true;
  };
}

void NavService::OnEnable() {
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::NavLatePass,
                                            [this] { RefreshDirtyFaces(); });
}

void NavService::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

void NavService::Start() {
  Init();
  DirtyAllNavFaces();
  UpdateFaceCameraPositionAndEdgeVectors();
  Reconfigure();
}

void NavService::OnDestroy() {
  _destroyed = true;
  LinksChanged();
  ClearLinks();  // both sides, also of edges no longer registered, which the loops below do not reach
  for (NavEdge* edge : navEdges) {
    edge->Reset();
    edge->navService = nullptr;
  }
  for (NavFace* face : navFaces) {
    face->_registeredWith = nullptr;
    face->_registryIndex = -1;
    for (const auto& edge : face->edges.containedEdges) edge->navService = nullptr;
  }
  navEdges = std::vector<NavEdge*>();
  offScreenNavEdges.clear();
  navFaces.clear();
  _allCharacters.clear();
  _doors.clear();
  _doortems.clear();
  _edgeCount = 0;
  camNavSpace.Destroy();
  Service::OnDestroy();
}

// --- registry

void NavService::RegisterNavFace(NavFace* face) {
  if (face == nullptr || face->_registeredWith != nullptr) return;
  // A face that left another service keeps that one's links and zones until its next rebuild: they go
  // before it joins this one, since a face tells only its edges' service when it is freed.
  for (NavEdge* edge : face->edges)
    if (NavService* other = edge->navService.get(); other != nullptr && other != this) {
      other->ForgetFace(face);
      break;
    }
  LinksChanged();
  _slots.valid = false;
  face->_registeredWith = this;
  face->_lastRefresh.service = nullptr;
  face->_registryIndex = static_cast<int>(navFaces.size());
  navFaces.push_back(face);
  for (NavEdge* edge : face->edges) {
    edge->navService = this;
    navEdges.push_back(edge);
  }
  _edgeCount = static_cast<int>(navEdges.size());
}

void NavService::UnRegisterNavFace(NavFace* face) {
  if (face == nullptr || face->_registeredWith == nullptr) return;
  // Holders unregister through whichever service holds the slot now. A scene with a second service may
  // have given the face to the first: it leaves the list that holds it, or that list would keep it freed.
  if (face->_registeredWith != this) {
    face->_registeredWith->UnRegisterNavFace(face);
    return;
  }
  LinksChanged();
  _slots.valid = false;
  face->_registeredWith = nullptr;
  face->_lastRefresh.service = nullptr;
  face->_registryIndex = -1;
  auto it = std::find(navFaces.begin(), navFaces.end(), face);
  if (it != navFaces.end()) {
    const auto at = static_cast<std::size_t>(it - navFaces.begin());
    navFaces.erase(it);
    for (std::size_t i = at; i < navFaces.size(); ++i) navFaces[i]->_registryIndex = static_cast<int>(i);
  }
  navEdges.erase(std::remove_if(navEdges.begin(), navEdges.end(), [face](NavEdge* e) { return e->navFace == face; }),
                 navEdges.end());
  _edgeCount = static_cast<int>(navEdges.size());
}

void NavService::ForgetFace(NavFace* face) {
  if (_destroyed) {
    // Zones and links went with the service. A face it no longer listed (unregistered, freed in the same
    // destroy) may still point into them: drop its own pointers and follow none.
    for (const auto& edge : face->edges.containedEdges) {
      edge->Reset();
      edge->navService = nullptr;
    }
    return;
  }
  UnRegisterNavFace(face);
  LinksChanged();
  _slots.valid = false;
  auto onFace = [face](const NavEdge* edge) { return edge != nullptr && edge->navFace == face; };
  navEdges.erase(std::remove_if(navEdges.begin(), navEdges.end(), onFace), navEdges.end());
  _edgeCount = static_cast<int>(navEdges.size());
  FillLinkTable();
  for (NavEdgeLink*& link : navLinks) {
    if (link == nullptr || !(onFace(link->a) || onFace(link->b))) continue;
    _navLinkQueryMap.Unmap(link->a->id, link->b->id);
    link = nullptr;
  }
  CompactLinks();
  for (const auto& owned : face->edges.containedEdges) {
    NavEdge* edge = owned.get();
    for (NavEdge* other : edge->connectedEdges) {
      KeepLinksBeside(other);
      auto& list = other->connectedEdges;
      auto& links = other->_connectedLinks;
      std::size_t kept = 0;
      for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != edge) {
          list[kept] = list[i];
          links[kept] = links[i];
          ++kept;
        }
      list.resize(kept);
      links.resize(kept);
    }
    edge->connectedEdges.clear();
    edge->_connectedLinks.clear();
    if (ScreenZone* zone = edge->screenZone) {
      zone->RemoveContainedEdge(edge);
      auto dropFrom = [edge](ScreenZone* z) { z->RemoveFromEdgeSet(edge); };
      dropFrom(zone);
      for (int n = 0; n < zone->numNeighbouringZones; ++n) dropFrom(zone->neighbouringZones[static_cast<std::size_t>(n)]);
      edge->screenZone = nullptr;
    }
    edge->navService = nullptr;
  }
  offScreenNavEdges.erase(std::remove_if(offScreenNavEdges.begin(), offScreenNavEdges.end(), onFace),
                          offScreenNavEdges.end());
}

void NavService::RecreateScreenZones() {
  if (!_initialised || _inert) return;
  _outputTrusted = false;
  for (NavEdge* edge : navEdges) edge->screenZone = nullptr;
  camNavSpace.CreateZonesDictionary(this);
}

void NavService::DirtyAllNavFaces() {
  for (NavFace* face : navFaces) face->dirty = true;
  _shouldCullEdges = true;
}

// --- refresh

Vector3 NavService::ToCameraSpace(const Vector3& world) const {
  if (_useCachedCameraSpace) return _worldToCameraSpace.MultiplyPoint3x4(world);
  Transform* space = _cameraSpace.get();
  return space != nullptr ? space->InverseTransformPoint(world) : world;
}

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Camera inputs of refresh passes, numbered across every service so that a number never means two cameras.
std::uint64_t g_lastCameraEpoch = 0;

}  // namespace

void NavService::UpdateFaceCameraPositionAndEdgeVectors() {
  if (!_initialised || _inert) return;
  Transform* space = _cameraSpace.get();
  if (space == nullptr) return;
  Camera* camera = CameraUtil::GetCamera();
  const Vector3 cameraForward = camera != nullptr ? camera->forward() : space->forward();
  const Quaternion toCamera =
      camera != nullptr ? Quaternion::Inverse(camera->transform()->rotation()) : Quaternion::identity;
  // One inverse for the whole pass instead of one per face and edge.
  _worldToCameraSpace = space->worldToLocalMatrix();
  if (_cameraEpoch == 0 || !SameBits(_worldToCameraSpace, _epochWorldToCameraSpace) ||
      !SameBits(cameraForward, _epochCameraForward) || !SameBits(toCamera, _epochToCamera)) {
    _cameraEpoch = ++g_lastCameraEpoch;
    _epochWorldToCameraSpace = _worldToCameraSpace;
    _epochCameraForward = cameraForward;
    _epochToCamera = toCamera;
  }
  _useCachedCameraSpace = true;
  const std::size_t count = navFaces.size();
  for (std::size_t i = 0; i < count; ++i) {
    NavFace* face = navFaces[i];
    NavFace::RefreshInputs& last = face->_lastRefresh;
    // Everything the refresh reads is as it was at this face's last one: its results would be the same.
    if (last.service == this && last.cameraEpoch == _cameraEpoch && SameBits(last.position, face->worldPosition) &&
        SameBits(last.rotation, face->worldRotation) && SameBits(last.cameraSpace, face->cameraSpacePosition) &&
        last.type == face->navFaceType) {
      face->dirty = false;
      continue;
    }
    const bool wasDirty = face->dirty;
    if (wasDirty) face->cameraSpacePosition = ToCameraSpace(face->worldPosition);
    face->RefreshWithCamera(cameraForward, toCamera);
    // A clean face keeps edges from an earlier refresh, so only a dirty one can be skipped next time.
    if (wasDirty)
      last = NavFace::RefreshInputs{this, _cameraEpoch, face->worldPosition, face->worldRotation,
                                    face->cameraSpacePosition, face->navFaceType};
  }
  _useCachedCameraSpace = false;
}

void NavService::RefreshDirtyFaces() {
  if (!_initialised || _inert) return;
  if (continuousConfiguration) {
    if (transform()->hasChanged) DirtyAllNavFaces();
    UpdateFaceCameraPositionAndEdgeVectors();
  } else if (!_firstConfigurationDone) {
    UpdateFaceCameraPositionAndEdgeVectors();
  }
}

void NavService::FinalUpdate() {
  if (!_initialised || _inert) return;
  if (continuousConfiguration || !_firstConfigurationDone) {
    Reconfigure();
    _firstConfigurationDone = true;
  }
  if (_shouldCullEdges) {
    CullNonContinuousEdges();
    _shouldCullEdges = false;
  }
}

// --- rebuild

void NavService::ClearLinks() {
  LinksChanged();
  // Edges no longer registered are not reset by the rebuild; drop their side of the old links here so no
  // edge keeps naming a partner after it.
  for (NavEdgeLink* link : navLinks)
    if (link != nullptr) {
      link->a->connectedEdges.clear();
      link->a->_connectedLinks.clear();
      link->b->connectedEdges.clear();
      link->b->_connectedLinks.clear();
    }
  DropLinkRecords();
  _linkTableStale = false;
}

void NavService::DropLinkRecords() {
  navLinks.clear();
  _removedLinks = 0;
  _navLinkQueryMap.Clear();
  _navEdgeLinkPool.ResetPool();
  _navConnectionResultsPool.ResetPool();
}

void NavService::InsertionSortNavEdges() {
  // By depth; ties keep their order, and an order almost unchanged since the last frame costs almost nothing.
  ListExtensions::SortAlmostInOrderByKey(navEdges, _edgeSortScratch, [](const NavEdge* e) { return e->faceCameraDepth; });
  const std::size_t count = navEdges.size();
  for (std::size_t i = 0; i < count; ++i) navEdges[i]->_sortIndex = static_cast<int>(i);
}

void NavService::ResetEdgesAndAssignZones() {
  LinksChanged();
  camNavSpace.ClearUsedZones();
  for (NavEdge* edge : navEdges) {
    edge->Reset();
    camNavSpace.AssignToScreenZone(edge);
  }
}

void NavService::UpdateAllEdges() {
  _outputTrusted = false;
  for (NavEdge* edge : navEdges) {
    if (edge->flatEdgeConnectedDownwards) continue;
    if (edge->navFace->offScreen)
      offScreenNavEdges.push_back(edge);
    else if (edge->screenZone != nullptr)
      CheckEdgeAgainstSet(edge, edge->screenZone->edgeSetWithNeighbours);
  }
}

void NavService::Reconfigure() {
  if (!_initialised || _inert) return;
  _rebuilding = true;
  _stats = NavRebuildStats{};
  _reportedPoolDryThisRebuild = false;
  // The zones' own lists serve the grid's callers; both rebuilds keep their zones in the packed arrays.
  camNavSpace.ClearUsedZones();
  if (!PackedRebuild()) {
    // The object pass: for what the packed one cannot hold, and to report a pool running dry.
    _stats = NavRebuildStats{};
    ClearLinks();
    _linkTableStale = true;
    GatherAndSortEdges();
    BinEdgesIntoZones();
    offScreenNavEdges.clear();
    LinkZonedEdges();
    for (std::size_t i = 0; i < offScreenNavEdges.size(); ++i) CheckEdgeAgainstSet(offScreenNavEdges[i], offScreenNavEdges);
    CompactLinks();
  }
  _rebuilding = false;
  _stats.edges = static_cast<int>(navEdges.size());
  _stats.usedZones = static_cast<int>(_arrays.zoneCell.size());
  _stats.links = static_cast<int>(navLinks.size());
}

void NavService::UpdateSortedEdges(const std::vector<NavEdge*>& edges) {
  _outputTrusted = false;
  for (NavEdge* edge : edges)
    if (!edge->flatEdgeConnectedDownwards && edge->screenZone != nullptr)
      CheckEdgeAgainstSet(edge, edge->screenZone->edgeSetWithNeighbours);
}

void NavService::CullNonContinuousEdges() {
  bool culled = false;
  for (NavFace* face : navFaces) {
    if (!face->cullUnusedEdges) continue;
    for (int i = 0; i < face->edges.Length();) {
      NavEdge* edge = face->edges[i];
      if (edge->screenZone != nullptr && edge->connectedEdges.empty()) {
        edge->_culled = true;
        face->edges.RemoveAt(i);
        culled = true;
      } else {
        ++i;
      }
    }
  }
  if (!culled) return;
  LinksChanged();
  _slots.valid = false;
  navEdges.erase(std::remove_if(navEdges.begin(), navEdges.end(), [](NavEdge* e) { return e->_culled; }),
                 navEdges.end());
  _edgeCount = static_cast<int>(navEdges.size());
}

NavEdgeLink* NavService::GetLink(const NavEdge* edgeA, const NavEdge* edgeB) const {
  if (edgeA == nullptr || edgeB == nullptr) return nullptr;
  // The service makes and removes every link on both edges' lists and the table together, so while A's
  // lists agree they answer what the table would: the entry of B's first place, or none when B is not there.
  const std::size_t count = edgeA->connectedEdges.size();
  if (edgeA->_connectedLinks.size() == count) {
    for (std::size_t i = 0; i < count; ++i)
      if (edgeA->connectedEdges[i] == edgeB) return edgeA->_connectedLinks[i];
    return nullptr;
  }
  FillLinkTable();
  return _navLinkQueryMap.Find(edgeA->id, edgeB->id);
}

void NavService::CompactLinks() {
  std::size_t kept = 0;
  for (NavEdgeLink* link : navLinks)
    if (link != nullptr) {
      link->_listIndex = static_cast<int>(kept);
      navLinks[kept++] = link;
    }
  navLinks.resize(kept);
  _removedLinks = 0;
}

void NavService::LinksChanged() {
  _outputTrusted = false;
  static std::uint64_t revisions = 0;
  _linkRevision = ++revisions;
}

void NavService::ReportPoolDry(const char* pool) {
  _stats.poolRanDry = true;
  if (_reportedPoolDryThisRebuild) return;
  _reportedPoolDryThisRebuild = true;
  D::Error("Nav", std::string("The ") + pool + " pool ran dry; pairs are being skipped until the next rebuild", this);
}

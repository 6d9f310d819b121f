#include "world/path/AStarPathfinder.h"

#include <algorithm>
#include <cfloat>

#include "core/logging/D.h"
#include "core/util/ListExtensions.h"
#include "world/nav/NavService.h"

AStarPathfinder::AStarPathfinder() : _unlisted(16) {
  _reached.reserve(500);
  _reachedStamp.reserve(500);
  _priorities.reserve(500);
  _lastPath.reserve(30);
}

void AStarPathfinder::Awake() { _instance = this; }

void AStarPathfinder::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void AStarPathfinder::PathFromTo(NavFace* start, NavFace* destination, int permissions, int navBlockerType) {
  if (_navServiceReference.get() == nullptr) _navServiceReference = NavService::Instance();
  _lastPath.clear();
  _pathToDestination = true;
  _priorities.clear();
  if (start == nullptr || destination == nullptr) {
    D::Error("Nav", "PathFromTo needs a start and a destination face", this);
    _pathToDestination = false;
    return;
  }
  if (start == destination || !destination->enable) return;
  if (_navServiceReference.get() == nullptr) {
    D::Error("Nav", "PathFromTo without a NavService: no links to follow", this);
    _pathToDestination = false;
    return;
  }
  Search(start, destination, permissions, navBlockerType);
  BuildPath(start, destination);
}

bool AStarPathfinder::IsVetoed(const NavFace& from, const NavFace& to, int permissions, int navBlockerType) const {
  if ((permissions & static_cast<int>(NavEdgeLink::NavLinkType::Blocker)) != 0) return false;
  for (const Ref<NavBlocker>& handle : _navServiceReference->navBlocker()) {
    NavBlocker* blocker = handle.get();
    if (blocker == nullptr || (blocker->type & navBlockerType) == 0) continue;
    if (blocker->IsBlockingConnection(from, to)) return true;
  }
  return false;
}

void AStarPathfinder::ClearReached(const NavService& nav) {
  _listed = &nav.navFaces;
  if (_reached.size() < nav.navFaces.size()) {
    _reached.resize(nav.navFaces.size());
    _reachedStamp.resize(nav.navFaces.size(), 0);
  }
  if (++_query == 0) {
    // Wrapped after four billion queries: make every old stamp read as not reached again.
    std::fill(_reachedStamp.begin(), _reachedStamp.end(), 0u);
    _query = 1;
  }
  _unlisted.Clear();
  _reachedTotal = 0;
}

const AStarPathfinder::Reached* AStarPathfinder::FindReached(const NavFace* face) const {
  const int at = face->registryIndex();
  if (at >= 0 && static_cast<std::size_t>(at) < _listed->size() && (*_listed)[static_cast<std::size_t>(at)] == face)
    return _reachedStamp[static_cast<std::size_t>(at)] == _query ? &_reached[static_cast<std::size_t>(at)] : nullptr;
  return _unlisted.Find(face);
}

void AStarPathfinder::SetReached(const NavFace* face, const Reached& reached) {
  const int at = face->registryIndex();
  if (at >= 0 && static_cast<std::size_t>(at) < _listed->size() && (*_listed)[static_cast<std::size_t>(at)] == face) {
    std::uint32_t& stamp = _reachedStamp[static_cast<std::size_t>(at)];
    if (stamp != _query) ++_reachedTotal;
    stamp = _query;
    _reached[static_cast<std::size_t>(at)] = reached;
    return;
  }
  const int before = _unlisted.count();
  _unlisted.Set(face, reached);
  _reachedTotal += _unlisted.count() - before;
}

void AStarPathfinder::Search(NavFace* start, NavFace* destination, int permissions, int navBlockerType) {
  NavService& nav = *_navServiceReference.get();
  ClearReached(nav);
  SetReached(start, Reached{});
  _reachedCount = 0;
  // The start would wait in the open set at the largest float: it goes first only because it is alone.
  Expand(nav, start, destination, permissions, navBlockerType);
  while (!_priorities.empty()) {
    std::pop_heap(_priorities.begin(), _priorities.end(), Later);
    NavFace* current = _priorities.back().face;
    if (current == destination) break;
    _priorities.pop_back();
    Expand(nav, current, destination, permissions, navBlockerType);
  }
}

void AStarPathfinder::Expand(NavService& nav, NavFace* current, NavFace* destination, int permissions,
                             int navBlockerType) {
  if (!current->enable) return;  // reached, but no path leaves a disabled face
  const float currentCost = FindReached(current)->cost;
  for (NavEdge* a : current->edges) {
    // From each edge only the link to the face nearest the camera is taken.
    NavEdge* chosen = nullptr;
    for (NavEdge* b : a->connectedEdges) {
      const NavEdgeLink* link = nav.GetLink(a, b);
      if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
      NavFace* next = b->navFace;
      if (FindReached(next) != nullptr || IsVetoed(*current, *next, permissions, navBlockerType)) continue;
      if (chosen == nullptr || next->cameraSpacePosition.z < chosen->navFace->cameraSpacePosition.z) chosen = b;
    }
    if (chosen == nullptr) continue;
    NavFace* next = chosen->navFace;
    const float cost = currentCost + 1.0f;
    SetReached(next, Reached{cost, PathStep{a, chosen}});
    const float priority = cost + Vector3::Distance(destination->worldPosition, next->worldPosition);
    // A priority that is infinite or not a number could never be picked: leaving it out ends the search
    // when nothing else is open, instead of expanding the start again and again.
    if (!(priority < FLT_MAX)) continue;
    _priorities.push_back(Open{priority, _reachedCount++, next});
    std::push_heap(_priorities.begin(), _priorities.end(), Later);
  }
}

void AStarPathfinder::BuildPath(NavFace* start, NavFace* destination) {
  // Every reached face points back at one reached before it, so the walk back ends within the reached count.
  const NavFace* at = destination;
  for (int guard = _reachedTotal; guard > 0; --guard) {
    const Reached* reached = FindReached(at);
    if (reached == nullptr || reached->step.originEdge == nullptr) break;
    _lastPath.push_back(reached->step);
    at = reached->step.originEdge->navFace;
    if (at == start) {
      ListExtensions::Reverse_NoHeapAlloc(_lastPath);
      return;
    }
  }
  _lastPath.clear();
  _pathToDestination = false;
}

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

int AStarPathfinder::ListedPlace(const NavFace* face) const {
  const int at = face->registryIndex();
  return at >= 0 && static_cast<std::size_t>(at) < _listed->size() && (*_listed)[static_cast<std::size_t>(at)] == face ? at : -1;
}

const AStarPathfinder::Reached* AStarPathfinder::FindReached(const NavFace* face) const {
  const int at = ListedPlace(face);
  if (at >= 0)
    return _reachedStamp[static_cast<std::size_t>(at)] == _query ? &_reached[static_cast<std::size_t>(at)] : nullptr;
  return _unlisted.Find(face);
}

void AStarPathfinder::SetReached(const NavFace* face, int place, const Reached& reached) {
  if (place >= 0) {
    std::uint32_t& stamp = _reachedStamp[static_cast<std::size_t>(place)];
    if (stamp != _query) ++_reachedTotal;
    stamp = _query;
    _reached[static_cast<std::size_t>(place)] = reached;
    return;
  }
  const int before = _unlisted.count();
  _unlisted.Set(face, reached);
  _reachedTotal += _unlisted.count() - before;
}

void AStarPathfinder::Search(NavFace* start, NavFace* destination, int permissions, int navBlockerType) {
  NavService& nav = *_navServiceReference.get();
  ClearReached(nav);
  _graph.Refresh(nav);
  SetReached(start, ListedPlace(start), Reached{});
  _reachedCount = 0;
  // The start would wait in the open set at the largest float: it goes first only because it is alone.
  Expand(nav, start, destination, permissions, navBlockerType);
  while (!_priorities.empty()) {
    std::pop_heap(_priorities.begin(), _priorities.end(), Later{});
    NavFace* current = _priorities.back().face;
    if (current == destination) break;
    _priorities.pop_back();
    Expand(nav, current, destination, permissions, navBlockerType);
  }
}

void AStarPathfinder::Expand(NavService& nav, NavFace* current, NavFace* destination, int permissions,
                             int navBlockerType) {
  if (!current->enable) return;  // reached, but no path leaves a disabled face
  // Every face expanded was reached, so its entry is there.
  const int at = ListedPlace(current);
  if (at < 0) {
    ExpandUnlisted(nav, current, _unlisted.Find(current)->cost, destination, permissions, navBlockerType);
    return;
  }
  const float currentCost = _reached[static_cast<std::size_t>(at)].cost;
  const std::vector<NavFace*>& faces = *_listed;
  // Ask for every link and neighbour the face's crossings read before reading any, so that in a large
  // level their cache misses overlap instead of following one another.
  for (int c = _graph.crossingsBegin(at); c < _graph.crossingsEnd(at); ++c) {
    const PathGraph::Crossing& crossing = _graph.crossing(c);
    __builtin_prefetch(crossing.link);
    if (crossing.nextIndex >= 0) __builtin_prefetch(faces[static_cast<std::size_t>(crossing.nextIndex)]);
  }
  for (int e = _graph.exitsBegin(at); e < _graph.exitsEnd(at); ++e) {
    const PathGraph::Exit& exit = _graph.exit(e);
    // From each edge only the link to the face nearest the camera is taken.
    int chosen = -1;
    NavFace* chosenFace = nullptr;
    for (int c = exit.begin; c < exit.end; ++c) {
      const PathGraph::Crossing& crossing = _graph.crossing(c);
      if (!crossing.link->IsPermissionValid(permissions)) continue;
      NavFace* next;
      if (crossing.nextIndex >= 0) {
        if (_reachedStamp[static_cast<std::size_t>(crossing.nextIndex)] == _query) continue;
        next = faces[static_cast<std::size_t>(crossing.nextIndex)];
      } else {
        next = _graph.destinationEdge(c)->navFace;
        if (_unlisted.Find(next) != nullptr) continue;
      }
      if (IsVetoed(*current, *next, permissions, navBlockerType)) continue;
      if (chosenFace == nullptr || next->cameraSpacePosition.z < chosenFace->cameraSpacePosition.z) {
        chosen = c;
        chosenFace = next;
      }
    }
    if (chosenFace == nullptr) continue;
    const int place = _graph.crossing(chosen).nextIndex;
    Reach(chosenFace, place, currentCost + 1.0f, PathStep{_graph.originEdge(e), _graph.destinationEdge(chosen)},
          destination);
    // Its crossings are read when it is expanded, which in a best-first search is often soon.
    if (place >= 0) __builtin_prefetch(_graph.crossings() + _graph.crossingsBegin(place));
  }
}

void AStarPathfinder::ExpandUnlisted(NavService& nav, NavFace* current, float currentCost, NavFace* destination,
                                     int permissions, int navBlockerType) {
  for (NavEdge* a : current->edges) {
    NavEdge* chosen = nullptr;
    for (NavEdge* b : a->connectedEdges) {
      const NavEdgeLink* link = nav.GetLink(a, b);
      if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
      NavFace* next = b->navFace;
      if (FindReached(next) != nullptr || IsVetoed(*current, *next, permissions, navBlockerType)) continue;
      if (chosen == nullptr || next->cameraSpacePosition.z < chosen->navFace->cameraSpacePosition.z) chosen = b;
    }
    if (chosen != nullptr)
      Reach(chosen->navFace, ListedPlace(chosen->navFace), currentCost + 1.0f, PathStep{a, chosen}, destination);
  }
}

void AStarPathfinder::Reach(NavFace* next, int place, float cost, const PathStep& step, const NavFace* destination) {
  SetReached(next, place, Reached{cost, step});
  const float priority = cost + Vector3::Distance(destination->worldPosition, next->worldPosition);
  // A priority that is infinite or not a number could never be picked: leaving it out ends the search
  // when nothing else is open, instead of expanding the start again and again.
  if (!(priority < FLT_MAX)) return;
  _priorities.push_back(Open{priority, _reachedCount++, next});
  std::push_heap(_priorities.begin(), _priorities.end(), Later{});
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

#include "world/path/AStarPathfinder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cfloat>

#include "core/logging/D.h"
#include "core/util/ListExtensions.h"
#include "world/nav/NavService.h"

AStarPathfinder::AStarPathfinder() : _unlisted(16) {
  _sideSteps.reserve(16);
  _open.reserve(500);
  _pushed.reserve(500);
  _pushedUnlisted.reserve(16);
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
  _open.clear();
  _pushed.clear();
  _pushedUnlisted.clear();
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

bool AStarPathfinder::IsVetoed(const NavService& nav, const NavFace& from, const NavFace& to, int permissions,
                               int navBlockerType) const {
  if ((permissions & static_cast<int>(NavEdgeLink::NavLinkType::Blocker)) != 0) return false;
  for (const Ref<NavBlocker>& handle : nav.navBlocker()) {
    NavBlocker* blocker = handle.get();
    if (blocker == nullptr || (blocker->type & navBlockerType) == 0) continue;
    if (blocker->IsBlockingConnection(from, to)) return true;
  }
  return false;
}

void AStarPathfinder::ClearReached(const NavService& nav) {
  _listed = &nav.navFaces;
  if (++_query == 0) {
    // The marks are a byte: every 255 queries, make every old mark read as not reached again.
    _graph.ForgetReached();
    _query = 1;
  }
  _unlisted.Clear();
  _sideSteps.clear();
  _reachedTotal = 0;
}

int AStarPathfinder::ListedPlace(const NavFace* face) const {
  const int at = face->registryIndex();
  return at >= 0 && static_cast<std::size_t>(at) < _listed->size() && (*_listed)[static_cast<std::size_t>(at)] == face ? at : -1;
}

bool AStarPathfinder::IsReached(const NavFace* face, int place) const {
  return place >= 0 ? _graph.mark(place) == _query : _unlisted.Contains(face);
}

bool AStarPathfinder::FindStep(const NavFace* face, int& step) const {
  const int at = ListedPlace(face);
  if (at >= 0) {
    step = _graph.step(at);
    return _graph.mark(at) == _query;
  }
  const int* found = _unlisted.Find(face);
  if (found != nullptr) step = *found;
  return found != nullptr;
}

AStarPathfinder::PathStep AStarPathfinder::StepOf(int step) const {
  if (step >= 0) return PathStep{_graph.originEdge(step), _graph.destinationEdge(step)};
  if (step == kNoStep) return PathStep{};
  return _sideSteps[static_cast<std::size_t>(kFirstSideStep - step)];
}

void AStarPathfinder::SetReached(const NavFace* face, int place, int step) {
  if (place >= 0) {
    PathGraph::Mark& mark = _graph.mark(place);
    if (mark != _query) ++_reachedTotal;
    mark = _query;
    _graph.step(place) = step;
    return;
  }
  SetUnlistedReached(face, step);
}

void AStarPathfinder::SetUnlistedReached(const NavFace* face, int step) {
  const int before = _unlisted.count();
  _unlisted.Set(face, step);
  _reachedTotal += _unlisted.count() - before;
}

NavFace* AStarPathfinder::FaceOf(const Pushed& pushed) const {
  return pushed.who >= 0 ? (*_listed)[static_cast<std::size_t>(pushed.who)]
                         : _pushedUnlisted[static_cast<std::size_t>(-1 - pushed.who)];
}

void AStarPathfinder::Search(NavFace* start, NavFace* destination, int permissions, int navBlockerType) {
  NavService& nav = *_navServiceReference.get();
  _graph.Refresh(nav);
  ClearReached(nav);
  _destinationPosition = destination->worldPosition;
  _vetoing = (permissions & static_cast<int>(NavEdgeLink::NavLinkType::Blocker)) == 0 && !nav.navBlocker().empty();
  const int startPlace = ListedPlace(start);
  const int destinationPlace = ListedPlace(destination);
  SetReached(start, startPlace, kNoStep);
  // The start would wait in the open set at the largest float: it goes first only because it is alone.
  if (startPlace < 0) _pushedUnlisted.push_back(start);
  Expand(nav, Pushed{startPlace >= 0 ? startPlace : -1, start->enable ? 1u : 0u, 0.0f}, permissions, navBlockerType);
  _expanded = 0;
  while (!_open.empty()) {
    const Pushed current = _pushed[static_cast<std::uint32_t>(_open.top())];
    if (destinationPlace >= 0 ? current.who == destinationPlace : current.who < 0 && FaceOf(current) == destination) break;
    _open.pop();
    // The next face taken is most often the one now first: its crossings are fetched while this one is expanded.
    if (!_open.empty()) {
      const int next = _pushed[static_cast<std::uint32_t>(_open.top())].who;
      if (next >= 0) __builtin_prefetch(_graph.crossings() + _graph.crossingsBegin(next));
    }
    Expand(nav, current, permissions, navBlockerType);
    ++_expanded;
  }
}

void AStarPathfinder::Expand(NavService& nav, const Pushed& current, int permissions,
                             int navBlockerType) {
  if (current.enable == 0) return;  // reached, but no path leaves a disabled face
  const int at = current.who;
  const float nextCost = current.cost + 1.0f;
  if (at < 0) {
    ExpandUnlisted(nav, *FaceOf(current), nextCost, permissions, navBlockerType);
    return;
  }
  const int begin = _graph.crossingsBegin(at);
  const int end = _graph.crossingsEnd(at);
  // A short search runs again and again, and the core learns its branches; a long one it cannot learn, and
  // there whether a crossing's face is open is the test it most often gets wrong. So a long search first marks
  // the open crossings and the last of each edge in one pass without a branch, and looks only at the open ones.
  if (_expanded < kLearnedExpansions || end - begin > kMaskedCrossings) {
    ExpandCrossings(nav, at, begin, end, nextCost, permissions, navBlockerType);
    return;
  }
  const PathGraph::Crossing* crossings = _graph.crossings() + begin;
  const PathGraph::Mark* marks = _graph.marks();
  const PathGraph::Mark query = _query;
  std::uint64_t open = 0, lasts = 0;
  for (int i = 0; i < end - begin; ++i) {
    const PathGraph::Crossing crossing = crossings[i];
    const int place = crossing.nextIndex;
    // A face the graph does not list is marked open, and asked of the table below.
    const bool listed = place >= 0;
    const bool unreached = marks[listed ? place : 0] != query;
    open |= static_cast<std::uint64_t>(!listed | unreached) << i;
    lasts |= static_cast<std::uint64_t>(crossing.endsExit) << i;
  }
  while (open != 0) {
    const int first = std::countr_zero(open);
    const std::uint64_t bit = open & (0 - open);
    const std::uint64_t rest = open & (open - 1);
    // No edge ends between it and the next open crossing: they compete, and are weighed crossing by crossing.
    if ((lasts & ~(bit - 1) & ((rest & (0 - rest)) - 1)) == 0) {
      assert((lasts >> first) != 0);  // every face's last crossing ends an edge
      const int last = first + std::countr_zero(lasts >> first);
      ExpandCrossings(nav, at, begin + first, begin + last + 1, nextCost, permissions, navBlockerType);
      open &= ~((std::uint64_t{2} << last) - 1);
      continue;
    }
    // Alone in its edge, it is the edge's choice if it may still be taken: an earlier edge of this face may
    // have reached its face since the pass.
    open = rest;
    const int c = begin + first;
    const PathGraph::Crossing crossing = crossings[first];
    const int place = crossing.nextIndex;
    if (MayTake(nav, at, c, crossing, marks, permissions, navBlockerType))
      Reach(place >= 0 ? nullptr : NextFace(c), place, nextCost, c);
  }
}

bool AStarPathfinder::MayTake(NavService& nav, int at, int c, const PathGraph::Crossing& crossing,
                              const PathGraph::Mark* marks, int permissions, int navBlockerType) const {
  const int place = crossing.nextIndex;
  // Whether the next face was reached is asked first: it is the cheapest test and most often decides.
  const bool open = place >= 0 ? marks[place] != _query : !_unlisted.Contains(_graph.destinationEdge(c)->navFace);
  return open && NavEdgeLink::IsPermissionValid(crossing.kind, permissions) &&
         !(_vetoing && IsVetoed(nav, *(*_listed)[static_cast<std::size_t>(at)], *NextFace(c), permissions, navBlockerType));
}

void AStarPathfinder::ExpandCrossings(NavService& nav, int at, int begin, int end, float nextCost, int permissions,
                                      int navBlockerType) {
  const PathGraph::Crossing* crossings = _graph.crossings();
  const PathGraph::Mark* marks = _graph.marks();
  const float* depths = _graph.depths();
  // From each edge only the link to the face nearest the camera is taken: the choice is made at the last
  // crossing of each edge. Depths are read only where two faces compete: most edges lead to one.
  const auto depthOf = [&](int c, int place) {
    return place >= 0 ? depths[place] : static_cast<float>(_graph.destinationEdge(c)->navFace->cameraSpacePosition.z);
  };
  int chosen = -1;
  float chosenDepth = 0.0f;
  for (int c = begin; c < end; ++c) {
    const PathGraph::Crossing crossing = crossings[c];
    const int place = crossing.nextIndex;
    if (MayTake(nav, at, c, crossing, marks, permissions, navBlockerType)) {
      if (chosen < 0) {
        chosen = c;
        chosenDepth = crossing.endsExit != 0 ? 0.0f : depthOf(c, place);
      } else if (const float depth = depthOf(c, place); depth < chosenDepth) {
        chosen = c;
        chosenDepth = depth;
      }
    }
    if (crossing.endsExit == 0 || chosen < 0) continue;
    const int reached = _graph.crossing(chosen).nextIndex;
    Reach(reached >= 0 ? nullptr : NextFace(chosen), reached, nextCost, chosen);
    chosen = -1;
  }
}

void AStarPathfinder::ExpandUnlisted(NavService& nav, NavFace& current, float cost, int permissions,
                                     int navBlockerType) {
  for (NavEdge* a : current.edges) {
    NavEdge* chosen = nullptr;
    for (NavEdge* b : a->connectedEdges) {
      const NavEdgeLink* link = nav.GetLink(a, b);
      if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
      NavFace* next = b->navFace;
      if (IsReached(next, ListedPlace(next)) || IsVetoed(nav, current, *next, permissions, navBlockerType)) continue;
      if (chosen == nullptr || next->cameraSpacePosition.z < chosen->navFace->cameraSpacePosition.z) chosen = b;
    }
    if (chosen == nullptr) continue;
    _sideSteps.push_back(PathStep{a, chosen});
    Reach(chosen->navFace, ListedPlace(chosen->navFace), cost, kFirstSideStep - static_cast<int>(_sideSteps.size() - 1));
  }
}

NavFace* AStarPathfinder::NextFace(int crossing) const {
  const int place = _graph.crossing(crossing).nextIndex;
  return place >= 0 ? (*_listed)[static_cast<std::size_t>(place)] : _graph.destinationEdge(crossing)->navFace;
}

void AStarPathfinder::Reach(NavFace* next, int place, float cost, int step) {
  SetReached(next, place, step);
  Vector3 position;
  bool enable;
  if (place >= 0) {
    const PathGraph::Reach& face = _graph.reach(place);
    position = face.position;
    enable = face.enable;
  } else {
    position = next->worldPosition;
    enable = next->enable;
  }
  const float priority = cost + Vector3::Distance(_destinationPosition, position);
  // A priority that is infinite or not a number could never be picked: leaving it out ends the search
  // when nothing else is open, instead of expanding the start again and again.
  if (!(priority < FLT_MAX)) return;
  const auto order = static_cast<std::uint32_t>(_pushed.size());
  int who = place;
  if (place < 0) {
    who = -1 - static_cast<int>(_pushedUnlisted.size());
    _pushedUnlisted.push_back(next);
  }
  // Its flag is read now, beside the position just read.
  _pushed.push_back(Pushed{who, enable ? 1u : 0u, cost});
  _open.push((static_cast<OpenKey>(std::bit_cast<std::uint32_t>(priority)) << 32) | order);
}

void AStarPathfinder::BuildPath(NavFace* start, NavFace* destination) {
  // Every reached face points back at one reached before it, so the walk back ends within the reached count.
  const NavFace* at = destination;
  for (int guard = _reachedTotal; guard > 0; --guard) {
    int step = kNoStep;
    if (!FindStep(at, step) || step == kNoStep) break;
    const PathStep& taken = _lastPath.emplace_back(StepOf(step));
    at = taken.originEdge->navFace;
    if (at == start) {
      ListExtensions::Reverse_NoHeapAlloc(_lastPath);
      return;
    }
  }
  _lastPath.clear();
  _pathToDestination = false;
}

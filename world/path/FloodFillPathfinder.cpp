#include "world/path/FloodFillPathfinder.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "world/nav/NavFace.h"

void FloodFillPathfinder::Awake() { _instance = this; }

void FloodFillPathfinder::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void FloodFillPathfinder::PathFromTo(NavFace* start, NavFace* destination) {
  _lastPath.clear();
  if (start == nullptr || destination == nullptr) return;
  std::deque<NavFace*> frontier{start};
  // Each face the flood reached, with the face it came from. The start is not entered first, so a neighbour
  // may reach it again; the walk back stops at the start either way.
  std::unordered_map<const NavFace*, NavFace*> cameFrom;
  while (!frontier.empty()) {
    NavFace* current = frontier.front();
    frontier.pop_front();
    if (current == destination) break;
    for (const NavEdge* edge : current->edges)
      for (const NavEdge* connected : edge->connectedEdges) {
        NavFace* next = connected != nullptr ? connected->navFace : nullptr;
        if (next == nullptr || cameFrom.contains(next)) continue;
        frontier.push_back(next);
        cameFrom.emplace(next, current);
      }
  }
  for (NavFace* at = destination;;) {
    _lastPath.push_back(at);
    if (at == start) break;
    const auto from = cameFrom.find(at);
    if (from == cameFrom.end()) {
      _lastPath.clear();
      return;
    }
    at = from->second;
  }
  std::reverse(_lastPath.begin(), _lastPath.end());
}

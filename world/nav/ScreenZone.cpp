#include "world/nav/ScreenZone.h"

#include <algorithm>
#include <cassert>

#include "core/util/ListExtensions.h"
#include "world/nav/NavFace.h"

namespace {

// A fixed pastel per cell (debug drawing only); drawn from the coordinate so the engine's random stream is
// left alone.
Color ColourOf(const ScreenZoneCoord& coord) {
  unsigned h = static_cast<unsigned>(coord.x) * 73856093u ^ static_cast<unsigned>(coord.y) * 19349663u;
  auto channel = [&h] {
    h = h * 1664525u + 1013904223u;
    return static_cast<float>((h >> 8) & 0xFFu) / 255.0f;
  };
  const float r = channel();
  const float g = channel();
  const float b = channel();
  return {r, g, b, 0.5f};
}

}  // namespace

ScreenZone::ScreenZone(const Rect& rect, const ScreenZoneCoord& coord)
    : gizmoColor(ColourOf(coord)), camSpaceRect(rect), coord(coord) {}

void ScreenZone::Reset() {
  numContainedEdges = 0;
  numNeighbouringZones = 0;
  _spilledEdges.clear();
  _numNearCells = 0;
  _nearCellsEdges = 0;
  _nearCellsMarked = 0;
}

bool ScreenZone::AddEdge(NavEdge* edge) {
  if (numContainedEdges < MAX_NUM_EDGES) {
    _containedEdges[static_cast<std::size_t>(numContainedEdges++)] = edge;
    return false;
  }
  _spilledEdges.push_back(edge);
  ++numContainedEdges;
  return true;
}

void ScreenZone::RemoveContainedEdge(NavEdge* edge) {
  int at = -1;
  for (int i = 0; i < numContainedEdges; ++i)
    if (containedEdge(i) == edge) {
      at = i;
      break;
    }
  if (at < 0) return;
  _nearCellsEdges = -1;  // the cells noted for the edges no longer match them: search again
  for (int i = at; i + 1 < numContainedEdges; ++i) {
    NavEdge* next = containedEdge(i + 1);
    if (i < MAX_NUM_EDGES)
      _containedEdges[static_cast<std::size_t>(i)] = next;
    else
      _spilledEdges[static_cast<std::size_t>(i - MAX_NUM_EDGES)] = next;
  }
  if (numContainedEdges > MAX_NUM_EDGES) _spilledEdges.pop_back();
  --numContainedEdges;
}

void ScreenZone::AddNeighbouringZone(ScreenZone* zone) {
  // The neighbour search marks each of the 8 cells at most once, so this cannot overflow.
  assert(numNeighbouringZones < MAX_NUM_NEIGHBOURS);
  neighbouringZones[static_cast<std::size_t>(numNeighbouringZones++)] = zone;
}

int ScreenZone::GetNeigbourIndex(const ScreenZone* zone) const {
  for (int i = 0; i < numNeighbouringZones; ++i)
    if (neighbouringZones[static_cast<std::size_t>(i)] == zone) return i;
  return -1;
}

void ScreenZone::RemoveNeighbour(int index) {
  assert(index >= 0 && index < numNeighbouringZones);
  for (int i = index; i + 1 < numNeighbouringZones; ++i)
    neighbouringZones[static_cast<std::size_t>(i)] = neighbouringZones[static_cast<std::size_t>(i + 1)];
  --numNeighbouringZones;
}

void ScreenZone::CreateEdgeSetWithNeighbours() {
  if (edgeSetWithNeighbours.capacity() < static_cast<std::size_t>(MAX_NUM_EDGES))
    edgeSetWithNeighbours.reserve(MAX_NUM_EDGES);  // once per zone, the first time it is used
  edgeSetWithNeighbours.clear();
  for (int i = 0; i < numContainedEdges; ++i) edgeSetWithNeighbours.push_back(containedEdge(i));
  for (int n = 0; n < numNeighbouringZones; ++n) {
    const ScreenZone* neighbour = neighbouringZones[static_cast<std::size_t>(n)];
    for (int i = 0; i < neighbour->numContainedEdges; ++i) edgeSetWithNeighbours.push_back(neighbour->containedEdge(i));
  }
  // Insertion sort on the last sort's depth order (exact depth, ties in the service's order): a valid total
  // order, and each zone's run arrives already sorted, so this is a short merge.
  ListExtensions::InsertionSort_NoHeapAlloc(
      edgeSetWithNeighbours, [](const NavEdge* a, const NavEdge* b) { return a->_sortIndex < b->_sortIndex; });
}

void ScreenZone::RemoveFromEdgeSet(const NavEdge* edge) {
  std::erase(edgeSetWithNeighbours, edge);
}

std::string ScreenZone::ToString() const {
  return "ScreenZone: (" + std::to_string(coord.x) + "," + std::to_string(coord.y) + ")";
}

#pragma once

#include <array>
#include <string>
#include <vector>

#include "world/nav/NavEdge.h"
#include "world/nav/ScreenZoneCoord.h"

// One square cell of the camera-space grid: the edges that fell into it in the current rebuild, the
// neighbouring cells it must look into, and its own and its neighbours' edges sorted by depth.
class ScreenZone {
 public:
  static constexpr int MAX_NUM_EDGES = 40;
  static constexpr int MAX_NUM_NEIGHBOURS = 8;

  Color gizmoColor;
  Rect camSpaceRect;
  int numContainedEdges = 0;
  int numNeighbouringZones = 0;
  std::array<ScreenZone*, MAX_NUM_NEIGHBOURS> neighbouringZones{};
  std::vector<NavEdge*> edgeSetWithNeighbours;
  ScreenZoneCoord coord;

  ScreenZone() = default;
  ScreenZone(const Rect& rect, const ScreenZoneCoord& coord);

  void Reset();
  bool Contains(const Vector3& point) const { return camSpaceRect.Contains(point); }
  // Past MAX_NUM_EDGES the edge goes to a spill list, so none is lost; answers true when this add spilled.
  bool AddEdge(NavEdge* edge);
  NavEdge* containedEdge(int i) const {
    return i < MAX_NUM_EDGES ? _containedEdges[static_cast<std::size_t>(i)]
                             : _spilledEdges[static_cast<std::size_t>(i - MAX_NUM_EDGES)];
  }
  void RemoveContainedEdge(NavEdge* edge);
  void AddNeighbouringZone(ScreenZone* zone);
  int GetNeigbourIndex(const ScreenZone* zone) const;
  void RemoveNeighbour(int index);
  // Own edges, then each neighbour's, ordered nearest first.
  void CreateEdgeSetWithNeighbours();
  // Drops every occurrence of the edge from the set.
  void RemoveFromEdgeSet(const NavEdge* edge);
  std::string ToString() const;

 private:
  friend class CameraNavSpace;
  friend class NavService;
  // The neighbouring cells the contained edges lie near, in the order the neighbour search meets them,
  // gathered while the edges are assigned so the search need not read the edges again. Valid for the first
  // _nearCellsEdges edges, measured with _nearCellsTolerance.
  std::array<signed char, 2 * MAX_NUM_NEIGHBOURS> _nearCells{};
  int _numNearCells = 0;
  int _nearCellsEdges = 0;
  unsigned _nearCellsMarked = 0;  // one bit per cell of the 3 x 3 block
  float _nearCellsTolerance = 0.0f;
  std::array<NavEdge*, MAX_NUM_EDGES> _containedEdges{};
  std::vector<NavEdge*> _spilledEdges;
  bool _inUsedList = false;
};

/*
 * Sorts edges into screen zones and works out which zones must share their edges.
 * CreateZonesDictionary lays out the grid; a pass over it then needs ClearUsedZones,
 * AssignToScreenZone for the edges and ConfigureScreenZoneNeighbours, in that order. Assignment
 * also notes which adjoining cells an edge lies near, so configuring can use those notes instead
 * of searching a zone's edges again. The used list ties the steps together: clearing and
 * configuring walk only the zones on it.
 */
#include "world/nav/CameraNavSpace.h"

#include <cmath>

#include "core/logging/D.h"
#include "world/nav/NavService.h"

void CameraNavSpace::CreateZonesDictionary(NavService* owner) {
  _navService = owner;
  // The three values are replaced together, even when only one of them is bad.
  if (screenZoneUnitWidth <= 0 || screenZoneUnitHeight <= 0 || numZonesPerUnit <= 0) {
    D::Error("Nav", "CameraNavSpace needs a positive size and zone count; using 70 x 125 units, 2 zones per unit");
    screenZoneUnitWidth = 70;
    screenZoneUnitHeight = 125;
    numZonesPerUnit = 2;
  }
  const int w = screenZoneUnitWidth;
  const int h = screenZoneUnitHeight;
  const int n = numZonesPerUnit;
  const float s = ZoneSize();
  // The defaults, 70 x 125 units at 2 zones per unit, give 140 columns and 250 rows: 35,000 zones
  // of side 0.5, the first with its corner at (-35, -62.5).
  _columns = w * n;
  _rows = h * n;
  _screenZones.clear();
  _screenZones.reserve(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows));
  for (int i = 0; i < _rows; ++i)
    for (int j = 0; j < _columns; ++j)
      _screenZones.emplace_back(Rect(static_cast<float>(j) * s - static_cast<float>(w) / 2.0f,
                                     static_cast<float>(i) * s - static_cast<float>(h) / 2.0f, s, s),
                                ScreenZoneCoord(j, i));
  _columnXMin.resize(static_cast<std::size_t>(_columns));
  _rowYMin.resize(static_cast<std::size_t>(_rows));
  // Read back from the rectangles of the first row, and below from the first zone of each row, so
  // the borders equal what the zones hold to the last bit.
  for (int j = 0; j < _columns; ++j) _columnXMin[static_cast<std::size_t>(j)] = _screenZones[static_cast<std::size_t>(j)].camSpaceRect.xMin();
  for (int i = 0; i < _rows; ++i)
    _rowYMin[static_cast<std::size_t>(i)] =
        _screenZones[static_cast<std::size_t>(i) * static_cast<std::size_t>(_columns)].camSpaceRect.yMin();
  // These pointers lead into the grid just replaced, so they must go with it.
  _usedScreenZones.clear();
  _usedScreenZones.reserve(_screenZones.size());
  _reportedSpill = false;
  // Shared by all grids and raised before use, so the first grid built gets 1 and 0 means never
  // built.
  static std::uint64_t lastMade = 0;
  _made = ++lastMade;
}

// Truncated toward zero, so a point up to one zone beyond the left or lower border still lands in column or
// row 0; the callers' range checks keep everything further out off the grid.
int CameraNavSpace::ZoneXCoordinate(float x) const {
  return static_cast<int>(std::trunc((x + static_cast<float>(screenZoneUnitWidth) / 2.0f) * static_cast<float>(numZonesPerUnit)));
}

int CameraNavSpace::ZoneYCoordinate(float y) const {
  return static_cast<int>(std::trunc((y + static_cast<float>(screenZoneUnitHeight) / 2.0f) * static_cast<float>(numZonesPerUnit)));
}

ScreenZone* CameraNavSpace::GetZone(int column, int row) {
  if (column < 0 || column >= _columns || row < 0 || row >= _rows) return nullptr;
  // Zones lie row by row: with 140 columns, column 3 of row 2 is entry 2 * 140 + 3 = 283.
  return &_screenZones[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column)];
}

ScreenZone* CameraNavSpace::GetZoneContainingPosition(float x, float y) { return ZoneAtCell(CellContainingPosition(x, y)); }

void CameraNavSpace::NoteCrowdedZone(int cell, int edges) {
  if (edges <= ScreenZone::MAX_NUM_EDGES || _reportedSpill) return;
  _reportedSpill = true;
  D::Warn("Nav", ZoneAtCell(cell)->ToString() + " holds more than " + std::to_string(ScreenZone::MAX_NUM_EDGES) +
                     " edges; it keeps them all, but this spot of the level is crowded on screen");
}

void CameraNavSpace::ClearUsedZones() {
  for (ScreenZone* zone : _usedScreenZones) {
    zone->Reset();
    // Without this the zone could not join the used list again in the next pass.
    zone->_inUsedList = false;
  }
  _usedScreenZones.clear();
}

void CameraNavSpace::AddUsedScreenZone(ScreenZone* zone) {
  if (zone->_inUsedList) return;
  zone->_inUsedList = true;
  _usedScreenZones.push_back(zone);
}

void CameraNavSpace::AssignToScreenZone(NavEdge* edge) {
  ScreenZone* zone = GetZoneContainingPosition(edge->cameraSpacePosition.x, edge->cameraSpacePosition.y);
  if (zone == nullptr) return;
  if (zone->numContainedEdges == 0) AddUsedScreenZone(zone);
  edge->screenZone = zone;
  // Must come before AddEdge: NoteNearCells compares its own count with numContainedEdges, and
  // both have to stand at the number of edges before this one.
  NoteNearCells(zone, edge);
  if (zone->AddEdge(edge)) NoteCrowdedZone(static_cast<int>(zone - _screenZones.data()), zone->numContainedEdges);
}

float CameraNavSpace::NeighbourTolerance() const { return _navService != nullptr ? _navService->flatSpaceTolerance : 0.09f; }

void CameraNavSpace::NoteNearCells(ScreenZone* zone, const NavEdge* edge) {
  // The search of SetNeighbourZones for this one edge, appended to what the earlier edges found.
  if (zone->_nearCellsEdges != zone->numContainedEdges) return;  // edges added some other way: search later
  const float t = NeighbourTolerance();
  if (zone->_nearCellsEdges == 0) {
    zone->_nearCellsTolerance = t;
    // Bits number the 3 x 3 block around the zone as (x + 1) * 3 + (y + 1), so the centre is bit 4
    // and the left neighbour (-1, 0) is bit 1.
    zone->_nearCellsMarked = 1u << 4;  // the zone itself
  } else if (!(zone->_nearCellsTolerance == t)) {
    // Leaving before the count is raised keeps it behind the zone's edge count, which makes
    // ConfigureScreenZoneNeighbours search this zone afresh with one tolerance.
    return;
  }
  ++zone->_nearCellsEdges;
  const float s = ZoneSize();
  const float dx = edge->cameraSpacePosition.x - zone->camSpaceRect.xMin();
  const float dy = edge->cameraSpacePosition.y - zone->camSpaceRect.yMin();
  // With side 0.5 and tolerance 0.09, an offset of 0.05 gives -1, 0.25 gives 0 and 0.45 gives 1.
  const int ox = dx < t ? -1 : (s - dx < t ? 1 : 0);
  const int oy = dy < t ? -1 : (s - dy < t ? 1 : 0);
  if (ox == 0 && oy == 0) return;
  // Near a corner these are three distinct cells. Near one side only, say (-1, 0), they are (-1,
  // 0), (0, 0) and (-1, 0) again; the marks skip the centre and the repeat.
  const int cells[3][2] = {{ox, 0}, {0, oy}, {ox, oy}};
  for (const auto& cell : cells) {
    const unsigned bit = 1u << ((cell[0] + 1) * 3 + (cell[1] + 1));
    if ((zone->_nearCellsMarked & bit) != 0) continue;
    // Cells off the grid stay unmarked, as in the search, and are dropped when the neighbours are set.
    if (GetZone(zone->coord.x + cell[0], zone->coord.y + cell[1]) == nullptr) continue;
    zone->_nearCellsMarked |= bit;
    zone->_nearCells[static_cast<std::size_t>(2 * zone->_numNearCells)] = static_cast<signed char>(cell[0]);
    zone->_nearCells[static_cast<std::size_t>(2 * zone->_numNearCells + 1)] = static_cast<signed char>(cell[1]);
    ++zone->_numNearCells;
  }
}

void CameraNavSpace::ConfigureScreenZoneNeighbours() {
  const float s = ZoneSize();
  const float t = NeighbourTolerance();
  const std::size_t count = _usedScreenZones.size();
  for (std::size_t i = 0; i < count; ++i) {
    ScreenZone* zone = _usedScreenZones[i];
    // The notes count only if they cover every edge in the zone and were taken with the present
    // tolerance.
    if (zone->_nearCellsEdges != zone->numContainedEdges || !(zone->_nearCellsTolerance == t)) {
      SetNeighbourZones(zone, s, s);
      continue;
    }
    for (int c = 0; c < zone->_numNearCells; ++c)
      zone->AddNeighbouringZone(GetZone(zone->coord.x + zone->_nearCells[static_cast<std::size_t>(2 * c)],
                                        zone->coord.y + zone->_nearCells[static_cast<std::size_t>(2 * c + 1)]));
  }
  // One-sided listings have to go before the edge sets are built, or a set would take in edges
  // from a zone that does not list this one back. Every zone's neighbours must be found first,
  // since the check reads both sides.
  RemoveMutuallyExclusiveNeighbours();
  for (std::size_t i = 0; i < count; ++i) _usedScreenZones[i]->CreateEdgeSetWithNeighbours();
}

void CameraNavSpace::ConfigureSingleZoneNeighbour(ScreenZone* zone) { SetNeighbourZones(zone, ZoneSize(), ZoneSize()); }

void CameraNavSpace::SetNeighbourZones(ScreenZone* zone, float zoneWidth, float zoneHeight) {
  const float t = _navService != nullptr ? _navService->flatSpaceTolerance : 0.09f;
  // The marks are scratch space shared by the whole grid, so each search starts by wiping them.
  for (auto& row : neighBourSet)
    for (int& mark : row) mark = 0;
  // The centre is marked as found so that a zone never becomes its own neighbour.
  neighBourSet[1][1] = 1;
  for (int e = 0; e < zone->numContainedEdges; ++e) {
    const NavEdge* edge = zone->containedEdge(e);
    const float dx = edge->cameraSpacePosition.x - zone->camSpaceRect.xMin();
    const float dy = edge->cameraSpacePosition.y - zone->camSpaceRect.yMin();
    const int ox = dx < t ? -1 : (zoneWidth - dx < t ? 1 : 0);
    const int oy = dy < t ? -1 : (zoneHeight - dy < t ? 1 : 0);
    if (ox == 0 && oy == 0) continue;
    const int cells[3][2] = {{ox, 0}, {0, oy}, {ox, oy}};
    for (const auto& cell : cells) {
      // Already found through an earlier edge; adding it again would list the zone twice.
      if (neighBourSet[cell[0] + 1][cell[1] + 1] != 0) continue;
      if (ScreenZone* other = GetZone(zone->coord.x + cell[0], zone->coord.y + cell[1])) {
        zone->AddNeighbouringZone(other);
        neighBourSet[cell[0] + 1][cell[1] + 1] = 1;
      }
    }
  }
}

void CameraNavSpace::RemoveMutuallyExclusiveNeighbours() {
  for (ScreenZone* zone : _usedScreenZones) {
    for (int i = 0; i < zone->numNeighbouringZones;) {
      ScreenZone* neighbour = zone->neighbouringZones[static_cast<std::size_t>(i)];
      // Only listings that are not returned are removed, so mutual pairs survive whatever the
      // order of zones. The index stays put after a removal and is tested again against the
      // shortened list.
      if (neighbour->GetNeigbourIndex(zone) < 0)
        zone->RemoveNeighbour(i);
      else
        ++i;
    }
  }
}

void CameraNavSpace::Destroy() {
  _screenZones.clear();
  _usedScreenZones.clear();
  _navService = nullptr;
  // With no columns or rows, position and cell lookups find nothing until the grid is built again.
  _columns = 0;
  _rows = 0;
}

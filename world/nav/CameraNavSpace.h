#pragma once

#include <boost/describe/class.hpp>
#include <cmath>
#include <cstdint>
#include <vector>

#include "world/nav/ScreenZone.h"

class NavService;

// The fixed grid of square zones over navigation's camera space, centred on its origin. Each rebuild drops
// every edge into the zone under it, and each used zone gathers the edges of the neighbours its edges lie near,
// so an edge is only compared with edges close to it on screen.
class CameraNavSpace {
 public:
  int screenZoneUnitWidth = 70;   // grid extent in camera-space units
  int screenZoneUnitHeight = 125;
  int numZonesPerUnit = 2;        // a zone is 1 / numZonesPerUnit units square

  // Builds the grid (again); edges keep no zone of an earlier grid.
  void CreateZonesDictionary(NavService* owner);
  int columns() const { return _columns; }
  int rows() const { return _rows; }
  // Column and row of a camera-space coordinate, truncated toward zero: up to one zone beyond the left or lower
  // border still gives 0; further out, or past the right or upper border, they fall outside the grid.
  int ZoneXCoordinate(float x) const;
  int ZoneYCoordinate(float y) const;
  ScreenZone* GetZone(int column, int row);
  // None outside the grid (beyond the one-zone margin on the left and below).
  ScreenZone* GetZoneContainingPosition(float x, float y);
  // The same search as a cell number (row * columns + column), -1 outside the grid; and back, touching no zone.
  int CellContainingPosition(float x, float y) const {
    // NaN positions truncate to garbage; keep them off the grid. The checks stay in floats, where a far-off
    // position cannot overflow an int.
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    const float fx = TruncateFinite((x + static_cast<float>(screenZoneUnitWidth) / 2.0f) * static_cast<float>(numZonesPerUnit));
    const float fy = TruncateFinite((y + static_cast<float>(screenZoneUnitHeight) / 2.0f) * static_cast<float>(numZonesPerUnit));
    if (fx < 0.0f || fy < 0.0f || fx >= static_cast<float>(_columns) || fy >= static_cast<float>(_rows)) return -1;
    return static_cast<int>(fy) * _columns + static_cast<int>(fx);
  }
  ScreenZone* ZoneAtCell(int cell) { return cell < 0 ? nullptr : _screenZones.data() + cell; }
  // Everything CellContainingPosition reads besides the position: equal layouts number every point alike.
  struct CellLayout {
    int width = 0, height = 0, perUnit = 0, columns = 0, rows = 0;
    bool operator==(const CellLayout&) const = default;
  };
  CellLayout cellLayout() const { return {screenZoneUnitWidth, screenZoneUnitHeight, numZonesPerUnit, _columns, _rows}; }
  int cellCount() const { return _columns * _rows; }
  // Which making of the grid this is, never the same for two (of any grid): bins kept across rebuilds are
  // those of one grid, whose crowding warning they have given.
  std::uint64_t made() const { return _made; }
  float zoneSize() const { return ZoneSize(); }
  // The lower-left corner of a column's and a row's zones, as their rectangles hold it.
  float ColumnXMin(int column) const { return _columnXMin[static_cast<std::size_t>(column)]; }
  float RowYMin(int row) const { return _rowYMin[static_cast<std::size_t>(row)]; }
  // Warns once per grid that a zone holds more edges than it was sized for.
  void NoteCrowdedZone(int cell, int edges);
  void ClearUsedZones();
  void AssignToScreenZone(NavEdge* edge);
  void ConfigureScreenZoneNeighbours();
  void SetNeighbourZones(ScreenZone* zone, float zoneWidth, float zoneHeight);
  void ConfigureSingleZoneNeighbour(ScreenZone* zone);
  void RemoveMutuallyExclusiveNeighbours();
  void AddUsedScreenZone(ScreenZone* zone);
  void Destroy();

  const std::vector<ScreenZone*>& usedScreenZones() const { return _usedScreenZones; }
  const std::vector<ScreenZone>& screenZones() const { return _screenZones; }

 private:
  // std::trunc of a finite value without the library call: below 2^23 through an int, above it already whole.
  // The sign of a zero may differ, which no comparison sees.
  static float TruncateFinite(float v) {
    return std::fabs(v) < 8388608.0f ? static_cast<float>(static_cast<int>(v)) : v;
  }
  float ZoneSize() const { return 1.0f / static_cast<float>(numZonesPerUnit); }
  float NeighbourTolerance() const;
  // Runs the neighbour search for an edge as it is assigned (see ScreenZone's near cells).
  void NoteNearCells(ScreenZone* zone, const NavEdge* edge);

  std::vector<ScreenZone> _screenZones;  // row by row
  std::vector<float> _columnXMin, _rowYMin;
  std::vector<ScreenZone*> _usedScreenZones;
  NavService* _navService = nullptr;
  int neighBourSet[3][3] = {};
  int _columns = 0;
  int _rows = 0;
  bool _reportedSpill = false;
  std::uint64_t _made = 0;
};

BOOST_DESCRIBE_STRUCT(CameraNavSpace, (), (screenZoneUnitWidth, screenZoneUnitHeight, numZonesPerUnit))

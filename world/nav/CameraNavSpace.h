#pragma once

#include <boost/describe/class.hpp>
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
  int CellContainingPosition(float x, float y) const;
  ScreenZone* ZoneAtCell(int cell) { return cell < 0 ? nullptr : _screenZones.data() + cell; }
  int cellCount() const { return _columns * _rows; }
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
};

BOOST_DESCRIBE_STRUCT(CameraNavSpace, (), (screenZoneUnitWidth, screenZoneUnitHeight, numZonesPerUnit))

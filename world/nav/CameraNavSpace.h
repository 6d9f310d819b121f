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
  std::vector<ScreenZone*> _usedScreenZones;
  NavService* _navService = nullptr;
  int neighBourSet[3][3] = {};
  int _columns = 0;
  int _rows = 0;
  bool _reportedSpill = false;
};

BOOST_DESCRIBE_STRUCT(CameraNavSpace, (), (screenZoneUnitWidth, screenZoneUnitHeight, numZonesPerUnit))

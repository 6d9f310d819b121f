#pragma once

// A zone's column and row in the camera-space grid.
struct ScreenZoneCoord {
  int x = 0;
  int y = 0;
  int hash = 0;

  ScreenZoneCoord() = default;
  ScreenZoneCoord(int x, int y) : x(x), y(y), hash(CalculateHash(x, y)) {}

  // Only a hash: the grid finds zones by column and row, never by this value.
  static int CalculateHash(int x, int y) {
    return static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(y) * 1000u);
  }
  bool Equals(const ScreenZoneCoord& other) const { return x == other.x && y == other.y; }
  int GetHashCode() const { return hash; }
  friend bool operator==(const ScreenZoneCoord& a, const ScreenZoneCoord& b) { return a.Equals(b); }
};

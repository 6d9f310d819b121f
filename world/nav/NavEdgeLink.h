#pragma once

#include <string>

#include "world/nav/NavEdge.h"
#include "world/nav/NavStampedGroups.h"
#include "world/nav/NavEdgeConnectionResults.h"

// A link between two edges. Pooled: links live from one rebuild to the next; never keep one across frames.
class NavEdgeLink {
 public:
  // A character's permission mask uses the same bits.
  enum class NavLinkType { Flat = 1, OrientationChange = 2, Stairs = 4, Ladder = 8, Blocker = 16 };

  int position = -1;  // slot in its pool

  NavEdge* a = nullptr;  // the edge being tested (the nearer) when the link was made
  NavEdge* b = nullptr;
  NavEdgeConnectionResults* connectionResults = nullptr;
  Stamped<int, NavLinkKindChanges> navLinkType;  // NavLinkType bits; Stamped, as a path search keeps copies of the kinds

  void Reset();
  void SetEdges(NavEdge* edgeA, NavEdge* edgeB) {
    a = edgeA;
    b = edgeB;
  }
  bool IsEqual(const NavEdge* edgeA, const NavEdge* edgeB) const {
    return (a == edgeA && b == edgeB) || (a == edgeB && b == edgeA);
  }
  // Usable under a mask when every bit of its type lies within it.
  bool IsPermissionValid(int mask) const { return IsPermissionValid(navLinkType, mask); }
  static bool IsPermissionValid(int navLinkType, int mask) { return (navLinkType & ~mask) == 0; }
  // The link key. Several pairs share a key, so the link table is keyed by the pair itself.
  int GetHashCode() const { return CalculateHashCode(a->id, b->id); }
  static int CalculateHashCode(int linkAId, int linkBId);
  // Same pair of edge ids, in either order.
  bool Equals(const NavEdgeLink& other) const;
  std::string ToString() const;

 private:
  friend class NavService;
  int _listIndex = -1;  // place in the service's link list
};

constexpr int operator|(NavEdgeLink::NavLinkType x, NavEdgeLink::NavLinkType y) {
  return static_cast<int>(x) | static_cast<int>(y);
}

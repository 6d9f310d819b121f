#pragma once

#include <string>

// The geometric facts about an ordered pair of edges (A the nearer, being tested; B the other) that decide
// whether and how they link. Pooled: records live from one rebuild to the next.
class NavEdgeConnectionResults {
 public:
  int position = -1;  // slot in its pool

  bool closeInCameraSpace = false;
  bool closeInWorldSpace = false;
  bool upsOpposed = false;
  bool forwardsOpposed = false;
  bool forwardsOrthogonal = false;
  bool midsOpposed = false;
  bool midsIdentical = false;
  bool closerEdgeIsOpen = false;
  bool closerEdgeFwdCameraFacing = false;
  bool closerEdgeUpCameraFacing = false;

  void Reset();
  // Facing: the two edges look at each other.
  bool IsConnectionFacing() const { return forwardsOpposed; }
  // An outer corner, such as a block's top and its side.
  bool IsConnectionConvex() const { return forwardsOrthogonal && midsIdentical; }
  // An inner corner, such as a floor and a wall rising from it.
  bool IsConnectionConcave() const { return forwardsOrthogonal && midsOpposed; }
  bool IsConnectionPerpendicular() const { return IsConnectionConvex() || IsConnectionConcave(); }
  bool IsConnectionValid() const;
  std::string ToString() const;
};

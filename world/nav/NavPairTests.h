#pragma once

#include <cmath>

#include "core/Prelude.h"
#include "world/nav/NavEdge.h"
#include "world/nav/NavEdgeConnectionResults.h"

// The cheap pair tests of link building, in one form for every caller so that each pass rounds alike.
namespace NavPairTests {

inline float FlatDistanceSquared(float px, float py, float qx, float qy) {
  const float dx = px - qx;
  const float dy = py - qy;
  return dx * dx + dy * dy;
}

inline float FlatDistanceSquared(const Vector3& p, const Vector3& q) { return FlatDistanceSquared(p.x, p.y, q.x, q.y); }

// A pair is tested only from its nearer edge (or between equals). Both tests always run, so loops over
// many pairs can take it without a branch.
inline constexpr float kSameDepth = 0.001f;

inline int NearerOrSameDepthBit(float depthA, float depthB) {
  return static_cast<int>(depthA <= depthB) | static_cast<int>(std::fabs(depthA - depthB) < kSameDepth);
}

inline bool NearerOrSameDepth(float depthA, float depthB) { return NearerOrSameDepthBit(depthA, depthB) != 0; }

// What the connection test reads of both edges of a pair. Kept one to an aligned 32 bytes, so that a pass
// over many pairs reads one cache line for each edge's.
struct alignas(32) PairInputs {
  float worldX, worldY;  // worldY also tells edges at the same height
  Vector3 forward, mid;
};
static_assert(sizeof(PairInputs) == 32);

// What the connection test reads of an edge besides its screen position: the closer edge's flags too.
struct EdgeInputs : PairInputs {
  bool closed, cameraFacing, upCameraFacing;
};

// Field by field into its place, so that no copy is read back before it is whole.
inline void ReadInputs(const NavEdge& edge, PairInputs& in) {
  in.worldX = edge.worldPosition.x;
  in.worldY = edge.worldPosition.y;
  in.forward = edge.worldForward;
  in.mid = edge.mid;
}

inline void ReadInputs(const NavEdge& edge, EdgeInputs& in) {
  ReadInputs(edge, static_cast<PairInputs&>(in));
  in.closed = edge.isClosedEdge;
  in.cameraFacing = edge.isCameraFacing;
  in.upCameraFacing = edge.isUpCameraFacing;
}

inline EdgeInputs InputsOf(const NavEdge& edge) {
  EdgeInputs in;
  ReadInputs(edge, in);
  return in;
}

// The facts of a pair already known to be close on screen, A the nearer edge. World z is ignored: the same
// flattened measure as on screen.
inline void CloseConnectionFacts(NavEdgeConnectionResults& results, const EdgeInputs& a, const EdgeInputs& b,
                                 float worldTolerance, float orthogonal, float parallel) {
  results.closeInCameraSpace = true;
  results.closeInWorldSpace =
      FlatDistanceSquared(a.worldX, a.worldY, b.worldX, b.worldY) <= worldTolerance * worldTolerance;
  const float d = Vector3::Dot(a.forward, b.forward);
  results.forwardsOpposed = d < parallel - 1.0f;
  results.forwardsOrthogonal = std::fabs(d) < orthogonal;
  const float m = Vector3::Dot(a.mid, b.mid);
  results.midsIdentical = m > 1.0f - parallel;
  results.midsOpposed = m < parallel - 1.0f;
  results.upsOpposed = results.forwardsOpposed && (results.midsIdentical || results.midsOpposed);
  results.closerEdgeIsOpen = !a.closed;
  results.closerEdgeFwdCameraFacing = a.cameraFacing;
  results.closerEdgeUpCameraFacing = a.upCameraFacing;
}

// The same facts as bits, for loops over many pairs. A's own three facts are the same for all its pairs, so
// they are found once (CloserEdgeBits) and passed in.
enum FactBit : unsigned {
  kCloseInCameraSpace = 1,
  kCloseInWorldSpace = 2,
  kUpsOpposed = 4,
  kForwardsOpposed = 8,
  kForwardsOrthogonal = 16,
  kMidsOpposed = 32,
  kMidsIdentical = 64,
  kCloserEdgeIsOpen = 128,
  kCloserEdgeFwdCameraFacing = 256,
  kCloserEdgeUpCameraFacing = 512,
};

inline unsigned CloserEdgeBits(bool closed, bool cameraFacing, bool upCameraFacing) {
  return (closed ? 0u : kCloserEdgeIsOpen) | (cameraFacing ? kCloserEdgeFwdCameraFacing : 0u) |
         (upCameraFacing ? kCloserEdgeUpCameraFacing : 0u);
}

inline unsigned CloserEdgeBits(const EdgeInputs& a) { return CloserEdgeBits(a.closed, a.cameraFacing, a.upCameraFacing); }

inline unsigned CloserEdgeBits(const NavEdge& edge) {
  return CloserEdgeBits(edge.isClosedEdge, edge.isCameraFacing, edge.isUpCameraFacing);
}

// With the same operations as CloseConnectionFacts; `worldToleranceSq` is worldTolerance * worldTolerance.
inline unsigned CloseFactBits(unsigned closerEdgeBits, const PairInputs& a, const PairInputs& b, float worldToleranceSq,
                              float orthogonal, float parallel) {
  const float d = Vector3::Dot(a.forward, b.forward);
  const float m = Vector3::Dot(a.mid, b.mid);
  const unsigned opposed = static_cast<unsigned>(d < parallel - 1.0f);
  const unsigned identical = static_cast<unsigned>(m > 1.0f - parallel);
  const unsigned midsOpposed = static_cast<unsigned>(m < parallel - 1.0f);
  const unsigned closeInWorld =
      static_cast<unsigned>(FlatDistanceSquared(a.worldX, a.worldY, b.worldX, b.worldY) <= worldToleranceSq);
  return closerEdgeBits | kCloseInCameraSpace | closeInWorld << 1 | (opposed & (identical | midsOpposed)) << 2 |
         opposed << 3 | static_cast<unsigned>(std::fabs(d) < orthogonal) << 4 | midsOpposed << 5 | identical << 6;
}

}  // namespace NavPairTests

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class NavEdge;
class NavFace;

// The link rebuild's hot data, laid out for its loops: each edge's screen position, its face's depth and
// identity and its flags in flat arrays indexed by the edge's place in depth order, and the used zones of
// the camera-space grid as ranges of those indices, from a counting sort on the zone's cell. Refilled from
// the edges at every rebuild and read only inside it, so the many pairs that fail the cheap tests touch no
// edge or face object.
struct NavRebuildArrays {
  enum Flag : std::uint8_t { OffScreen = 1, Downward = 2 };

  // What the pair rejects read of a test-set member, with the member's depth index.
  struct SetMember {
    float x, y;
    float faceDepth;
    int index;
    const NavFace* face;
  };

  // By depth index.
  std::vector<NavEdge*> edges;
  std::vector<float> x, y, faceDepth;
  std::vector<const NavFace*> faces;
  std::vector<std::uint8_t> flags;
  std::vector<int> zone;  // used-zone slot; -1 off the grid

  // By used zone, in the order of their first edge.
  std::vector<int> zoneCell;            // row * columns + column
  std::vector<int> zoneBegin, zoneEnd;  // its own edges within `members`, in depth order
  std::vector<std::uint16_t> nearCells;  // the 3 x 3 block's cells its edges lie near, one bit each
  std::vector<int> setBegin, setEnd;    // its test set within `set`: own and mutual neighbours' edges
  std::vector<int> members;
  std::vector<SetMember> set;

  // By grid cell: used-zone slot + 1, 0 when unused. Emptied again at the end of each rebuild.
  std::vector<int> cellSlot;

  // Scratch of the sort, in the previous order.
  std::vector<std::pair<float, int>> keyed;
  std::vector<float> gatheredX, gatheredY, gatheredDepth;
  std::vector<const NavFace*> gatheredFaces;
  std::vector<std::uint8_t> gatheredFlags;
  std::vector<int> gatheredCells;
  std::vector<int> cursor;
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Prelude.h"

class NavEdge;
class NavEdgeLink;
class NavFace;
class NavService;

// The link graph of the service's listed faces in flat arrays, by the faces' places in the service's list:
// for each face the links of its edges, edge after edge, each edge's in the order its list holds them
// (crossings), and copies of what a search reads of each face and link. A search walks these instead of the
// face, edge and link objects, so a query over thousands of faces stays within the core's own cache; the
// edges it needs only to write out a path lie apart. The graph is rebuilt whenever the service or its link
// revision moves on; the copies are made again whenever a Stamped field (a link's kind, a face's position,
// depth or enabled flag) changed anywhere since they were made.
class PathGraph {
 public:
  struct Crossing {
    int kind;       // the link's NavLinkType bits
    int nextIndex;  // the next face's place in the service's list; -1 when it is not listed
    int exitEnd;    // the end of the crossings that leave by the same edge
  };
  // Two to a cache line: what a search reads of a face it meets and what it writes when it reaches one.
  struct alignas(32) Face {
    Vector3 position;  // in the world
    float depth = 0.0f;  // in the camera's frame: smaller is nearer
    bool enable = true;
    // Kept for the search that walks the graph: the query that reached the face (any other means not
    // reached, 0 none) and how it was reached. Copying the values leaves them alone.
    std::uint32_t reachedBy = 0;
    int step = 0;
  };

  // Builds the graph again when the service or its link revision differs from the last build, and copies
  // the faces' and links' values again when any may have changed.
  void Refresh(const NavService& nav);

  int crossingsBegin(int face) const { return _faceCrossings[static_cast<std::size_t>(face)]; }
  int crossingsEnd(int face) const { return _faceCrossings[static_cast<std::size_t>(face) + 1]; }
  const Crossing& crossing(int i) const { return _crossings[static_cast<std::size_t>(i)]; }
  const Crossing* crossings() const { return _crossings.data(); }
  const Face& face(int place) const { return _faces[static_cast<std::size_t>(place)]; }
  Face& face(int place) { return _faces[static_cast<std::size_t>(place)]; }
  // Every face reads as reached by no query again.
  void ForgetReached();
  NavEdge* originEdge(int crossing) const { return _originEdges[static_cast<std::size_t>(crossing)]; }
  NavEdge* destinationEdge(int crossing) const { return _destinationEdges[static_cast<std::size_t>(crossing)]; }

 private:
  void Build(const NavService& nav);
  void CopyValues(const NavService& nav);

  const NavService* _builtFor = nullptr;
  std::uint64_t _builtRevision = 0;
  bool _copied = false;
  std::uint64_t _copiedAt = 0;  // StampedChanges::count() when the values were copied
  std::vector<int> _faceCrossings;  // by face place, one more entry closing the last face
  std::vector<Crossing> _crossings;
  std::vector<Face> _faces;  // by face place
  std::vector<const NavEdgeLink*> _links;  // by crossing, to copy the kinds from
  std::vector<NavEdge*> _originEdges, _destinationEdges;  // by crossing
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NavEdge;
class NavEdgeLink;
class NavFace;
class NavService;

// The link graph of the service's listed faces in flat arrays, by the faces' places in the service's list:
// for each face the links of its edges, edge after edge, each edge's in the order its list holds them
// (crossings). A search walks these instead of the face, edge and link objects: what it reads of every
// crossing is packed, the edges it needs only to write out a path lie apart. Rebuilt whenever the
// service's link revision moves on; what can change without a new revision (a link's kind, a face's
// depth, position or enabled flag) is still read from the objects.
class PathGraph {
 public:
  struct Crossing {
    const NavEdgeLink* link;
    int nextIndex;  // the next face's place in the service's list; -1 when it is not listed
    int exitEnd;    // the end of the crossings that leave by the same edge
  };

  // Builds the graph again when the service or its link revision differs from the last build.
  void Refresh(const NavService& nav);

  int crossingsBegin(int face) const { return _faceCrossings[static_cast<std::size_t>(face)]; }
  int crossingsEnd(int face) const { return _faceCrossings[static_cast<std::size_t>(face) + 1]; }
  const Crossing& crossing(int i) const { return _crossings[static_cast<std::size_t>(i)]; }
  NavEdge* originEdge(int crossing) const { return _originEdges[static_cast<std::size_t>(crossing)]; }
  NavEdge* destinationEdge(int crossing) const { return _destinationEdges[static_cast<std::size_t>(crossing)]; }
  const Crossing* crossings() const { return _crossings.data(); }

 private:
  const NavService* _builtFor = nullptr;
  std::uint64_t _builtRevision = 0;
  std::vector<int> _faceCrossings;  // by face place, one more entry closing the last face
  std::vector<Crossing> _crossings;
  std::vector<NavEdge*> _originEdges, _destinationEdges;  // by crossing
};

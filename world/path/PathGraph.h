#pragma once

#include <cstdint>
#include <vector>

class NavEdge;
class NavEdgeLink;
class NavFace;
class NavService;

// The link graph of the service's listed faces in flat arrays, by the faces' places in the service's list:
// for each face its edges that have links (exits), and for each exit the links in the order the edge's
// list holds them (crossings). A search walks these instead of the face, edge and link objects: what it
// reads of every crossing is packed, what it needs only of the crossing it takes lies apart. Rebuilt
// whenever the service's link revision moves on; what can change without a new revision (a link's kind, a
// face's depth, position or enabled flag) is still read from the objects.
class PathGraph {
 public:
  struct Crossing {
    const NavEdgeLink* link;
    int nextIndex;  // the next face's place in the service's list; -1 when it is not listed
  };
  struct Exit {
    int begin, end;  // its crossings
  };

  // Builds the graph again when the service or its link revision differs from the last build.
  void Refresh(const NavService& nav);

  int exitsBegin(int face) const { return _faceExits[static_cast<std::size_t>(face)]; }
  int exitsEnd(int face) const { return _faceExits[static_cast<std::size_t>(face) + 1]; }
  // The face's crossings, of all its exits together.
  int crossingsBegin(int face) const { return _faceCrossings[static_cast<std::size_t>(face)]; }
  int crossingsEnd(int face) const { return _faceCrossings[static_cast<std::size_t>(face) + 1]; }
  const Exit& exit(int i) const { return _exits[static_cast<std::size_t>(i)]; }
  NavEdge* originEdge(int exit) const { return _originEdges[static_cast<std::size_t>(exit)]; }
  const Crossing& crossing(int i) const { return _crossings[static_cast<std::size_t>(i)]; }
  NavEdge* destinationEdge(int crossing) const { return _destinationEdges[static_cast<std::size_t>(crossing)]; }
  const Crossing* crossings() const { return _crossings.data(); }

 private:
  const NavService* _builtFor = nullptr;
  std::uint64_t _builtRevision = 0;
  // By face place, one more entry closing the last face.
  std::vector<int> _faceExits, _faceCrossings;
  std::vector<Exit> _exits;
  std::vector<NavEdge*> _originEdges;  // by exit
  std::vector<Crossing> _crossings;
  std::vector<NavEdge*> _destinationEdges;  // by crossing
};

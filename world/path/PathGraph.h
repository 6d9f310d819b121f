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
// revision moves on; each group of copies (the links' kinds; the faces' positions, depths and enabled flags)
// is made again whenever a Stamped field of that group changed anywhere since it was made.
class PathGraph {
 public:
  struct Crossing {
    int kind;  // the link's NavLinkType bits
    int nextIndex : 31;  // the next face's place in the service's list; -1 when it is not listed
    unsigned endsExit : 1;  // the last of the crossings that leave by the same edge
  };
  // Which query reached a face is a byte per face: a level of thousands of faces keeps its marks in a few
  // kilobytes of the nearest cache, so asking whether each crossing's face was reached seldom misses. A
  // face's depth (in the camera's frame, smaller is nearer) is read only where two faces compete for an edge.
  using Mark = std::uint8_t;
  // What it reads only of a face it reaches, and where the face's crossings begin, read when it is
  // expanded: sixteen bytes, so that one line serves both.
  struct Reach {
    Vector3 position;  // in the world
    unsigned crossingsBegin : 31 = 0u;
    unsigned enable : 1 = 1u;
  };

  // Builds the graph again when the service or its link revision differs from the last build, and copies
  // the faces' values or the links' kinds again when any of them may have changed.
  void Refresh(const NavService& nav);

  int crossingsBegin(int face) const { return static_cast<int>(_reaches[static_cast<std::size_t>(face)].crossingsBegin); }
  int crossingsEnd(int face) const { return static_cast<int>(_reaches[static_cast<std::size_t>(face) + 1].crossingsBegin); }
  const Crossing& crossing(int i) const { return _crossings[static_cast<std::size_t>(i)]; }
  const Crossing* crossings() const { return _crossings.data(); }
  // The query that reached the face (any other means not reached, 0 none). Copying the values leaves it alone.
  Mark mark(int place) const { return _marks[static_cast<std::size_t>(place)]; }
  Mark& mark(int place) { return _marks[static_cast<std::size_t>(place)]; }
  const Mark* marks() const { return _marks.data(); }
  const float* depths() const { return _depths.data(); }
  const Reach& reach(int place) const { return _reaches[static_cast<std::size_t>(place)]; }
  // How the search that reached the face reached it; kept for that search only.
  int step(int place) const { return _steps[static_cast<std::size_t>(place)]; }
  int& step(int place) { return _steps[static_cast<std::size_t>(place)]; }
  // Every face reads as reached by no query again.
  void ForgetReached();
  NavEdge* originEdge(int crossing) const { return _originEdges[static_cast<std::size_t>(crossing)]; }
  NavEdge* destinationEdge(int crossing) const { return _destinationEdges[static_cast<std::size_t>(crossing)]; }

 private:
  void Build(const NavService& nav);
  void CopyPlaces(const NavService& nav);
  void CopyKinds();

  const NavService* _builtFor = nullptr;
  std::uint64_t _builtRevision = 0;
  bool _copied = false;  // both groups, since the last build
  std::uint64_t _placesCopiedAt = 0;  // NavPlaceChanges::count() when the faces' values were copied
  std::uint64_t _kindsCopiedAt = 0;  // NavLinkKindChanges::count() when the links' kinds were copied
  std::vector<Crossing> _crossings;
  std::vector<Mark> _marks;  // by face place
  std::vector<float> _depths;  // by face place
  std::vector<Reach> _reaches;  // by face place, one more entry closing the last face's crossings
  std::vector<int> _steps;  // by face place
  std::vector<const NavEdgeLink*> _links;  // by crossing, to copy the kinds from
  std::vector<NavEdge*> _originEdges, _destinationEdges;  // by crossing
};

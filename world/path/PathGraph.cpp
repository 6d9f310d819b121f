/*
 * Flattens the service's faces, edges and links into parallel arrays that a search walks by index.
 * Refresh is the way in: it rebuilds the crossings when the service or its link revision differs,
 * then copies the face values and link kinds whose change counters moved. Build has to come before
 * either copy, because it sizes the reaches and gathers the links they work through.
 */
#include "world/path/PathGraph.h"

#include <algorithm>

#include "world/nav/NavService.h"
#include "world/nav/NavStampedGroups.h"

static_assert(sizeof(PathGraph::Crossing) == 8 && sizeof(PathGraph::Reach) == 16);

void PathGraph::Refresh(const NavService& nav) {
  if (_builtFor != &nav || _builtRevision != nav.linkRevision()) {
    Build(nav);
    // Fresh crossings hold kind 0 and places may now mean other faces, so both groups are copied
    // even if their counters stood still.
    _copied = false;
  }
  // Each group is copied again only when one of its fields changed: a moved face leaves the kinds alone.
  if (!_copied || _placesCopiedAt != NavPlaceChanges::count()) CopyPlaces(nav);
  if (!_copied || _kindsCopiedAt != NavLinkKindChanges::count()) CopyKinds();
  _copied = true;
}

void PathGraph::Build(const NavService& nav) {
  _builtFor = &nav;
  _builtRevision = nav.linkRevision();
  const std::vector<NavFace*>& faces = nav.navFaces;
  _reaches.resize(faces.size() + 1);
  _crossings.clear();
  _links.clear();
  _originEdges.clear();
  _destinationEdges.clear();
  for (std::size_t place = 0; place < faces.size(); ++place) {
    _reaches[place].crossingsBegin = static_cast<unsigned>(_crossings.size());
    for (NavEdge* a : faces[place]->edges) {
      const std::size_t begin = _crossings.size();
      for (NavEdge* b : a->connectedEdges) {
        const NavEdgeLink* link = nav.GetLink(a, b);
        if (link == nullptr) continue;
        const NavFace* next = b->navFace;
        const int at = next->registryIndex();
        // The index counts only when this list holds that very face there; an index from elsewhere
        // must not point at another face.
        const bool listed = at >= 0 && static_cast<std::size_t>(at) < faces.size() && faces[static_cast<std::size_t>(at)] == next;
        _crossings.push_back(Crossing{0, listed ? at : -1, 0u});
        _links.push_back(link);
        _originEdges.push_back(a);
        _destinationEdges.push_back(b);
      }
      // An edge whose links were all skipped added nothing, and marking then would touch an
      // earlier edge's crossing.
      if (_crossings.size() > begin) _crossings.back().endsExit = 1u;
    }
  }
  // Two faces with 3 and 2 crossings give begins 0, 3, 5, so the last face also finds its end.
  _reaches[faces.size()].crossingsBegin = static_cast<unsigned>(_crossings.size());
}

void PathGraph::CopyPlaces(const NavService& nav) {
  const std::size_t count = nav.navFaces.size();
  _marks.resize(count);
  _depths.resize(count);
  _steps.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const NavFace& face = *nav.navFaces[i];
    _depths[i] = face.cameraSpacePosition.z;
    // The crossings' beginning is the build's: only the values are copied.
    _reaches[i].position = face.worldPosition;
    _reaches[i].enable = face.enable ? 1u : 0u;
  }
  _placesCopiedAt = NavPlaceChanges::count();
}

void PathGraph::CopyKinds() {
  for (std::size_t c = 0; c < _crossings.size(); ++c) _crossings[c].kind = _links[c]->navLinkType;
  _kindsCopiedAt = NavLinkKindChanges::count();
}

void PathGraph::ForgetReached() {
  std::fill(_marks.begin(), _marks.end(), Mark{0});
}

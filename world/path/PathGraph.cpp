#include "world/path/PathGraph.h"

#include "core/util/Stamped.h"
#include "world/nav/NavService.h"

static_assert(sizeof(PathGraph::Crossing) == 8 && sizeof(PathGraph::Meet) == 8);

void PathGraph::Refresh(const NavService& nav) {
  if (_builtFor != &nav || _builtRevision != nav.linkRevision()) {
    Build(nav);
    _copied = false;
  }
  if (!_copied || _copiedAt != StampedChanges::count()) CopyValues(nav);
}

void PathGraph::Build(const NavService& nav) {
  _builtFor = &nav;
  _builtRevision = nav.linkRevision();
  const std::vector<NavFace*>& faces = nav.navFaces;
  _faceCrossings.clear();
  _crossings.clear();
  _links.clear();
  _originEdges.clear();
  _destinationEdges.clear();
  for (const NavFace* face : faces) {
    _faceCrossings.push_back(static_cast<int>(_crossings.size()));
    for (NavEdge* a : face->edges) {
      const std::size_t begin = _crossings.size();
      for (NavEdge* b : a->connectedEdges) {
        const NavEdgeLink* link = nav.GetLink(a, b);
        if (link == nullptr) continue;
        const NavFace* next = b->navFace;
        const int at = next->registryIndex();
        const bool listed = at >= 0 && static_cast<std::size_t>(at) < faces.size() && faces[static_cast<std::size_t>(at)] == next;
        _crossings.push_back(Crossing{0, listed ? at : -1, 0u});
        _links.push_back(link);
        _originEdges.push_back(a);
        _destinationEdges.push_back(b);
      }
      if (_crossings.size() > begin) _crossings.back().endsExit = 1u;
    }
  }
  _faceCrossings.push_back(static_cast<int>(_crossings.size()));
}

void PathGraph::CopyValues(const NavService& nav) {
  const std::size_t count = nav.navFaces.size();
  _meets.resize(count);
  _reaches.resize(count);
  _steps.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const NavFace& face = *nav.navFaces[i];
    _meets[i].depth = face.cameraSpacePosition.z;
    _reaches[i] = Reach{face.worldPosition, face.enable};
  }
  for (std::size_t c = 0; c < _crossings.size(); ++c) _crossings[c].kind = _links[c]->navLinkType;
  _copied = true;
  _copiedAt = StampedChanges::count();
}

void PathGraph::ForgetReached() {
  for (Meet& face : _meets) face.reachedBy = 0;
}

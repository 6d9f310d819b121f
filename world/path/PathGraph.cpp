#include "world/path/PathGraph.h"

#include "core/util/Stamped.h"
#include "world/nav/NavService.h"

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
        _crossings.push_back(Crossing{0, listed ? at : -1, 0});
        _links.push_back(link);
        _originEdges.push_back(a);
        _destinationEdges.push_back(b);
      }
      for (std::size_t c = begin; c < _crossings.size(); ++c) _crossings[c].exitEnd = static_cast<int>(_crossings.size());
    }
  }
  _faceCrossings.push_back(static_cast<int>(_crossings.size()));
}

void PathGraph::CopyValues(const NavService& nav) {
  _faces.resize(nav.navFaces.size());
  for (std::size_t i = 0; i < nav.navFaces.size(); ++i) {
    const NavFace& face = *nav.navFaces[i];
    Face& copy = _faces[i];
    copy.position = face.worldPosition;
    copy.depth = face.cameraSpacePosition.z;
    copy.enable = face.enable;
  }
  for (std::size_t c = 0; c < _crossings.size(); ++c) _crossings[c].kind = _links[c]->navLinkType;
  _copied = true;
  _copiedAt = StampedChanges::count();
}

void PathGraph::ForgetReached() {
  for (Face& face : _faces) face.reachedBy = 0;
}

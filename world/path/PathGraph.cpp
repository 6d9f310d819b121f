#include "world/path/PathGraph.h"

#include <algorithm>

#include "core/util/Stamped.h"
#include "world/nav/NavService.h"

static_assert(sizeof(PathGraph::Crossing) == 8 && sizeof(PathGraph::Reach) == 16);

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
        const bool listed = at >= 0 && static_cast<std::size_t>(at) < faces.size() && faces[static_cast<std::size_t>(at)] == next;
        _crossings.push_back(Crossing{0, listed ? at : -1, 0u});
        _links.push_back(link);
        _originEdges.push_back(a);
        _destinationEdges.push_back(b);
      }
      if (_crossings.size() > begin) _crossings.back().endsExit = 1u;
    }
  }
  _reaches[faces.size()].crossingsBegin = static_cast<unsigned>(_crossings.size());
}

void PathGraph::CopyValues(const NavService& nav) {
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
  for (std::size_t c = 0; c < _crossings.size(); ++c) _crossings[c].kind = _links[c]->navLinkType;
  _copied = true;
  _copiedAt = StampedChanges::count();
}

void PathGraph::ForgetReached() {
  std::fill(_marks.begin(), _marks.end(), Mark{0});
}

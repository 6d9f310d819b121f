// The edge connection tests and the linking rules of the navigation service.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "world/nav/NavPairTests.h"
#include "world/nav/NavService.h"

using NavPairTests::FlatDistanceSquared;
using NavPairTests::NearerOrSameDepth;

namespace {

constexpr float kSameHeight = 0.001f;

}  // namespace

void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& a, const NavEdge& b,
                                      float flatTolerance, float worldTolerance, float orthogonal, float parallel) {
  results.closeInCameraSpace =
      FlatDistanceSquared(a.cameraSpacePosition, b.cameraSpacePosition) <= flatTolerance * flatTolerance;
  if (!results.closeInCameraSpace) {
    // Invalid whatever the rest says; clear it rather than leave the last pair's facts behind.
    results.Reset();
    return;
  }
  NavPairTests::CloseConnectionFacts(results, NavPairTests::InputsOf(a), NavPairTests::InputsOf(b), worldTolerance,
                                     orthogonal, parallel);
}

NavEdgeConnectionResults* NavService::GetConnectionResults(const NavEdge& a, const NavEdge& b) {
  _outputTrusted = false;  // a record taken from the pool
  NavEdgeConnectionResults* results = _navConnectionResultsPool.GetObjectFromPool();
  if (results == nullptr) {
    ReportPoolDry("nav connection results");
    return nullptr;
  }
  GetConnectionResults(*results, a, b, flatSpaceTolerance, worldSpaceTolerance, _angularToleranceOrthogonal,
                       _angularToleranceParallel);
  return results;
}

void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& a, const NavEdge& b) {
  NavService* service = Peek();
  float orthogonal = _angularToleranceOrthogonal;
  float parallel = _angularToleranceParallel;
  if (service == nullptr || !service->_initialised) CalculateAngularTolerancesFromAngle(25.0f, orthogonal, parallel);
  GetConnectionResults(results, a, b, service ? service->flatSpaceTolerance : 0.09f,
                       service ? service->worldSpaceTolerance : 0.12f, orthogonal, parallel);
}

void NavService::GetConnectionResults(NavEdgeConnectionResults& results, const NavEdge& a, const NavEdge& b,
                                      float flatTolerance, float worldTolerance, float angularToleranceDeg) {
  float orthogonal = 0.0f;
  float parallel = 0.0f;
  CalculateAngularTolerancesFromAngle(angularToleranceDeg, orthogonal, parallel);
  GetConnectionResults(results, a, b, flatTolerance, worldTolerance, orthogonal, parallel);
}

void NavService::CheckEdgeAgainstSet(NavEdge* a, const std::vector<NavEdge*>& testSet) {
  _outputTrusted = false;  // it marks and links edges
  const NavFace* faceA = a->navFace;
  const float depthA = faceA->cameraSpacePosition.z;
  const float flatToleranceSq = flatSpaceTolerance * flatSpaceTolerance;
  for (std::size_t i = 0; i < testSet.size(); ++i) {
    NavEdge* b = testSet[i];
    ++_stats.candidatePairs;
    if (b == a || b->navFace == faceA) continue;
    if (!NearerOrSameDepth(depthA, b->navFace->cameraSpacePosition.z)) continue;
    // Far apart on screen can never be valid: skip before the blockers and the pool.
    if (FlatDistanceSquared(a->cameraSpacePosition.x, a->cameraSpacePosition.y, b->cameraSpacePosition.x,
                            b->cameraSpacePosition.y) > flatToleranceSq)
      continue;
    if (CheckClosePair(a, b)) return;
  }
}

bool NavService::CheckClosePair(NavEdge* a, NavEdge* b, int indexA, int indexB) {
  const NavFace* faceA = a->navFace;
  for (const Ref<NavBlocker>& handle : _navBlocker) {
    NavBlocker* blocker = handle.get();
    if (blocker != nullptr && HasBlockerKind(blocker->type, NavBlockerType::Normal) &&
        blocker->IsBlockingConnection(*faceA, *b->navFace))
      return false;
  }

  NavEdgeConnectionResults* results = GetConnectionResults(*a, *b);
  if (results == nullptr) return false;
  if (!results->IsConnectionValid()) {
    _navConnectionResultsPool.ReturnObjectToPool(results);
    return false;
  }
  const bool facing = results->IsConnectionFacing();
  const bool concave = results->IsConnectionConcave();
  if (LinkBetween(a, b) == nullptr) {
    if (results->IsConnectionConvex() &&
        (EdgeHasFacingLink(a) || EdgeHasFacingLink(b) || EdgeHasConvexLink(a) || EdgeHasConvexLink(b)))
      return true;
    if (facing && (EdgeHasConcaveLink(a) || EdgeHasConcaveLink(b))) return true;
    if (!CreateLink(a, b, results)) return false;  // link pool dry: skip the pair
  }
  if (facing || concave) {
    MarkDownward(a, indexA, true);
    if (std::fabs(a->worldPosition.y - b->worldPosition.y) < kSameHeight) MarkDownward(b, indexB, true);
    if (!EdgeCaseTORKA_96_BackwardsFacingLaddersStopImpossibleConnections(a, b)) return true;
    MarkDownward(a, indexA, false);  // the ladder exception took the mark back
  }
  return false;
}

bool NavService::CreateLink(NavEdge* a, NavEdge* b, NavEdgeConnectionResults* results) {
  NavEdgeLink* link = _navEdgeLinkPool.GetObjectFromPool();
  if (link == nullptr) {
    ReportPoolDry("nav edge link");
    return false;
  }
  if (results->IsConnectionConcave()) {
    RemoveFacingLinks(a);
    RemoveFacingLinks(b);
  }
  if (results->IsConnectionFacing()) {
    RemoveConvexLinks(a);
    RemoveConvexLinks(b);
  }
  KeepLinksBeside(a);
  KeepLinksBeside(b);
  a->connectedEdges.push_back(b);
  b->connectedEdges.push_back(a);
  a->_connectedLinks.push_back(link);
  b->_connectedLinks.push_back(link);
  link->navLinkType = 0;
  link->a = a;
  link->b = b;
  link->connectionResults = results;
  using T = NavEdgeLink::NavLinkType;
  if (results->forwardsOrthogonal && (results->midsOpposed || results->midsIdentical))
    link->navLinkType |= static_cast<int>(T::OrientationChange);
  if (a->navFace->navFaceType == NavFace::NavFaceType::Stairs || b->navFace->navFaceType == NavFace::NavFaceType::Stairs)
    link->navLinkType |= static_cast<int>(T::Stairs);
  if (a->navFace->navFaceType == NavFace::NavFaceType::Ladder || b->navFace->navFaceType == NavFace::NavFaceType::Ladder)
    link->navLinkType |= static_cast<int>(T::Ladder);
  if (link->navLinkType == 0) link->navLinkType = static_cast<int>(T::Flat);
  link->_listIndex = static_cast<int>(navLinks.size());
  navLinks.push_back(link);
  LinksChanged();
  // The rebuild links only pairs without a link, so it has none to replace, and it leaves the table to be
  // filled from the finished list when something first needs it.
  if (_rebuilding) return true;
  // A later link of the same pair replaces the earlier one in the table; the entries beside the lists follow.
  FillLinkTable();
  if (NavEdgeLink* replaced = _navLinkQueryMap.Find(a->id, b->id))
    for (NavEdge* end : {a, b})
      for (NavEdgeLink*& entry : end->_connectedLinks)
        if (entry == replaced) entry = link;
  // Sized for every link the pool can hand out before the next clear, so this always fits.
  const bool stored = _navLinkQueryMap.Store(a->id, b->id, link);
  assert(stored);
  (void)stored;
  return true;
}

NavEdgeLink* NavService::LinkBetween(const NavEdge* a, const NavEdge* b) const {
  // In a rebuild every link sits beside both its edges' lists (the rebuild emptied the lists and made every
  // link since), so the short list is the whole answer.
  if (!_rebuilding) return GetLink(a, b);
  const std::size_t count = std::min(a->connectedEdges.size(), a->_connectedLinks.size());
  for (std::size_t i = 0; i < count; ++i)
    if (a->connectedEdges[i] == b) return a->_connectedLinks[i];
  return nullptr;
}

void NavService::FillLinkTable() const {
  if (!_linkTableStale || _rebuilding) return;
  _linkTableStale = false;
  _navLinkQueryMap.Clear();
  // In creation order, so a later link of a pair replaces an earlier one as it did when both were made.
  for (NavEdgeLink* link : navLinks)
    if (link != nullptr) _navLinkQueryMap.Store(link->a->id, link->b->id, link);
}

NavEdgeLink* NavService::ConnectedLink(const NavEdge* edge, std::size_t i) const {
  if (edge->_connectedLinks.size() == edge->connectedEdges.size()) return edge->_connectedLinks[i];
  return GetLink(edge, edge->connectedEdges[i]);
}

void NavService::KeepLinksBeside(NavEdge* edge) const {
  // Lists changed behind the service's back get their entries from the table again.
  if (edge->_connectedLinks.size() == edge->connectedEdges.size()) return;
  edge->_connectedLinks.clear();
  for (const NavEdge* other : edge->connectedEdges) edge->_connectedLinks.push_back(GetLink(edge, other));
}

bool NavService::EdgeHasLink(const NavEdge* edge, LinkKind kind) const {
  for (std::size_t i = 0; i < edge->connectedEdges.size(); ++i) {
    const NavEdgeLink* link = ConnectedLink(edge, i);
    // Exact pair keys: a connected edge without a link is one whose link was removed; it counts as none.
    if (link == nullptr || link->connectionResults == nullptr) continue;
    const NavEdgeConnectionResults& r = *link->connectionResults;
    if ((kind == LinkKind::Facing && r.IsConnectionFacing()) || (kind == LinkKind::Convex && r.IsConnectionConvex()) ||
        (kind == LinkKind::Concave && r.IsConnectionConcave()) || kind == LinkKind::Any)
      return true;
  }
  return false;
}

bool NavService::EdgeHasFacingLink(const NavEdge* edge) const { return EdgeHasLink(edge, LinkKind::Facing); }
bool NavService::EdgeHasConvexLink(const NavEdge* edge) const { return EdgeHasLink(edge, LinkKind::Convex); }
bool NavService::EdgeHasConcaveLink(const NavEdge* edge) const { return EdgeHasLink(edge, LinkKind::Concave); }

void NavService::RemoveLinks(NavEdge* edge, LinkKind kind) {
  // The index advances after a removal too, so the entry that moves into the removed place is not looked at
  // in this walk.
  for (std::size_t i = 0; i < edge->connectedEdges.size(); ++i) {
    NavEdgeLink* link = ConnectedLink(edge, i);
    if (link == nullptr || link->connectionResults == nullptr) continue;
    const NavEdgeConnectionResults& r = *link->connectionResults;
    const bool matches = kind == LinkKind::Any || (kind == LinkKind::Facing && r.IsConnectionFacing()) ||
                         (kind == LinkKind::Convex && r.IsConnectionConvex());
    if (matches) RemoveLink(link);
  }
}

void NavService::RemoveFacingLinks(NavEdge* edge) { RemoveLinks(edge, LinkKind::Facing); }
void NavService::RemoveConvexLinks(NavEdge* edge) { RemoveLinks(edge, LinkKind::Convex); }
void NavService::RemoveAllLinks(NavEdge* edge) { RemoveLinks(edge, LinkKind::Any); }

void NavService::RemoveLink(NavEdgeLink* link) {
  LinksChanged();
  auto dropFirst = [this, link](NavEdge* from, NavEdge* edge) {
    KeepLinksBeside(from);
    auto& list = from->connectedEdges;
    auto it = std::find(list.begin(), list.end(), edge);
    if (it != list.end()) {
      from->_connectedLinks.erase(from->_connectedLinks.begin() + (it - list.begin()));
      list.erase(it);
    }
    // The pair is unmapped below: any other entry of it now reads as none, as the table will.
    for (NavEdgeLink*& entry : from->_connectedLinks)
      if (entry == link) entry = nullptr;
  };
  dropFirst(link->a, link->b);
  dropFirst(link->b, link->a);
  if (!_rebuilding) {
    FillLinkTable();
    _navLinkQueryMap.Unmap(link->a->id, link->b->id);
  }
  const auto index = static_cast<std::size_t>(link->_listIndex);
  if (index < navLinks.size() && navLinks[index] == link) {
    if (_rebuilding) {
      // Compacted once at the end of the rebuild instead of shifting the list every time.
      navLinks[index] = nullptr;
      ++_removedLinks;
    } else {
      navLinks.erase(navLinks.begin() + static_cast<std::ptrdiff_t>(index));
      for (std::size_t i = index; i < navLinks.size(); ++i) navLinks[i]->_listIndex = static_cast<int>(i);
    }
  }
  link->_listIndex = -1;
}

bool NavService::EdgeCaseTORKA_96_BackwardsFacingLaddersStopImpossibleConnections(NavEdge* a, const NavEdge* b) {
  if (a->navFace->navFaceType == NavFace::NavFaceType::Flat && b->navFace->navFaceType == NavFace::NavFaceType::Ladder &&
      b->navFace->screenUp.z < 0.0f) {
    a->flatEdgeConnectedDownwards = false;
    return true;
  }
  return false;
}

bool NavService::IsFaceOccluded(const NavFace& face, const NavFace& occluder) {
  if (face.cameraSpacePosition.z < occluder.cameraSpacePosition.z) return false;
  if (Vector3::Dot(face.worldNormal, Vector3::forward) > 0.99f && Vector3::Dot(occluder.worldNormal, Vector3::forward) < -0.99f)
    return true;
  if (std::fabs(Vector3::Dot(face.worldNormal, occluder.worldNormal)) > 0.00015228987f) return false;
  return FlatDistanceSquared(face.cameraSpacePosition, occluder.cameraSpacePosition) < 0.36f;
}

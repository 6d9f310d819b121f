#pragma once

#include "world/nav/NavEdgeLink.h"
#include "world/nav/NavService.h"

// Links made by hand after the first rebuild, for graphs that geometry would not make. Navigation that is
// not continuous keeps them until something rebuilds.
inline NavEdgeLink* HandLink(NavService& nav, NavEdge* a, NavEdge* b,
                             NavEdgeLink::NavLinkType type = NavEdgeLink::NavLinkType::Flat) {
  static NavEdgeConnectionResults touching;  // no flags: removes no other link
  if (!nav.CreateLink(a, b, &touching)) return nullptr;
  NavEdgeLink* link = nav.GetLink(a, b);
  link->navLinkType = static_cast<int>(type);
  return link;
}

// Forgets every link naming the edge, as a rebuild that no longer finds them would.
inline void CutLinks(NavService& nav, NavEdge* edge) { nav.RemoveAllLinks(edge); }

#pragma once

#include "core/util/Stamped.h"

// The Stamped fields a path search copies, in two groups with counts of their own: a face that moved does
// not make it copy every link's kind again, nor a changed kind every face's values.
struct NavPlaceFields;  // the positions, depths and enabled flags of faces (and of edges, Locators too)
struct NavLinkKinds;
using NavPlaceChanges = StampedCount<NavPlaceFields>;
using NavLinkKindChanges = StampedCount<NavLinkKinds>;

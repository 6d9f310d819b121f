#pragma once

#include "core/util/Stamped.h"

// The Stamped fields a path search copies, in two groups with counts of their own: a face that moved does
// not make it copy every link's kind again, nor a changed kind every face's values.
struct NavPlaceFields;  // the positions, depths and enabled flags of faces (and of edges, Locators too)
struct NavLinkKinds;
using NavPlaceChanges = StampedCount<NavPlaceFields>;
using NavLinkKindChanges = StampedCount<NavLinkKinds>;
// What the link rebuild reads of a face (its camera-space position, up on screen, type and off-screen flag),
// within the places: unmoved since the last rebuild's reading, the faces need not be read again.
struct NavFaceLinkFields;
using NavFaceLinkChanges = StampedCount<NavFaceLinkFields, NavPlaceChanges>;

#pragma once

#include "core/util/Stamped.h"

// What the link rebuild reads of a face: its camera-space position, up on screen, type and off-screen flag.
// Unmoved since the last rebuild's reading, the faces need not be read again.
struct NavFaceLinkFields;
using NavFaceLinkChanges = StampedCount<NavFaceLinkFields>;
// The Stamped fields a path search copies, in two groups with counts of their own: a face that moved does
// not make it copy every link's kind again, nor a changed kind every face's values. The places lie within
// what the rebuild reads: the camera-space position is both, and a face that moves is refreshed, which moves
// its camera-space position anyway. Up on screen, the type and the off-screen flag, which a path search does
// not copy, leave its copies alone.
struct NavPlaceFields;  // the positions, depths and enabled flags of faces (and of edges, Locators too)
struct NavLinkKinds;
using NavPlaceChanges = StampedCount<NavPlaceFields, NavFaceLinkChanges>;
using NavLinkKindChanges = StampedCount<NavLinkKinds>;

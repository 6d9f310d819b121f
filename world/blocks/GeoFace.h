#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/Prelude.h"
#include "world/nav/NavFace.h"

// One of a unit block's six faces: its frame in the block and its navigation settings.
struct GeoFace {
  enum class NavType { Flat = 0, Stairs = 1, Ladder = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(NavType, Flat, Stairs, Ladder)

  int faceId = 0;        // the block's id + 1 to + 6
  bool isInner = false;  // hidden against a neighbouring block
  bool enabled = true;   // drawn
  Vector3 normal;        // in the block's frame
  Vector3 up;
  bool hasNav = false;   // walkable
  bool cullUnusedEdges = false;
  bool hasManualDepthOffset = false;
  float manualDepthOffset = 0.0f;
  NavFace::NavAudioType navAudioType = NavFace::NavAudioType::Default;
  NavType navType = NavType::Flat;
  Quaternion rotation = Quaternion::identity;  // an extra rotation of the face in the block's frame
  Ref<Mesh> mesh;        // none: a plain quad
  Ref<Sprite> texture;   // none: the chunk's default face texture
};

BOOST_DESCRIBE_STRUCT(GeoFace, (),
                      (faceId, isInner, enabled, normal, up, hasNav, cullUnusedEdges, hasManualDepthOffset,
                       manualDepthOffset, navAudioType, navType, rotation, mesh, texture))

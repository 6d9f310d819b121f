#pragma once

#include "core/Prelude.h"

// The rectangle the rig's movement target is kept inside: centred on this object, its full width and height
// its local scale x and y, measured in the camera transform's frame.
class CameraRegion : public Component {
 public:
  float GetReducedWidth() const;
  float GetReducedHeight() const;
  // The area the camera may show: the region grown by the current view.
  float GetWidth() const;
  float GetHeight() const;
  // The position with its x and y (in the camera transform's frame) clamped into the region; z as it was.
  Vector3 CalculateClosestPointInsideRegion(const Vector3& position) const;
};

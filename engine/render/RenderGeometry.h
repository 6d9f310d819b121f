#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Texture;

// What the frame renderer needs to know about the camera while renderers hand over their geometry.
struct RenderView {
  Matrix4x4 worldToCamera;
  Vector3 cameraForward;
  Vector3 cameraPosition;
  float unitsPerPixel = 0.01f;  // world size of one pixel, for lines that must stay visible
};

// One material slot's triangles, as a renderer hands them to the frame renderer. The spans stay valid until
// the renderer is asked again.
struct RenderGeometry {
  std::span<const Vector3> positions;
  std::span<const int> indices;
  std::span<const Color> colors;  // one per position, or empty
  std::span<const Vector2> uvs;   // one per position, or empty
  Matrix4x4 localToWorld;
  bool lit = true;                // faces shaded by their orientation (lines and sprites are not)
  bool twoSided = false;          // drawn from both sides whatever the material says
  const Texture* texture = nullptr;  // replaces the material's main texture (a sprite's image)
  Color tint = Color::white;         // multiplies the material colour (a sprite's colour)
  const Mesh* source = nullptr;      // for messages about bad indices
};

}  // namespace engine

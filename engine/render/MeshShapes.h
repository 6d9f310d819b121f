#pragma once

#include "engine/render/Mesh.h"

namespace engine {

// Appends a box of the given centre and size: six quads, each wound clockwise seen from outside, with a
// normal per face.
void AddBox(Mesh& mesh, const Vector3& center, const Vector3& size);

}  // namespace engine

#pragma once

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

// The axis-aligned box around a local box carried through an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);
// The box around points (an empty box at the origin for none).
Bounds BoundsOfPoints(std::span<const Vector3> points);

}  // namespace engine

#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// The flat look: every face gets AMBIENT plus KEY_INTENSITY times the cosine between its camera-space normal
// and a key light fixed in camera space. The light comes from above, a little from the left and from the
// camera's side, so with the usual three-quarter view tops are brightest, left faces middle, right faces
// darkest, and a face square to the camera sits between.
namespace FaceShading {

// Towards the light, camera space (+x right, +y up, -z towards the viewer); unit length.
inline const Vector3 KEY_LIGHT_DIRECTION = Vector3(-0.35f, 0.75f, -0.56f).normalized();
inline constexpr float KEY_INTENSITY = 0.5f;
inline constexpr float AMBIENT = 0.5f;

// The brightness factor of a face with that unit camera-space normal (facing the viewer: negative z).
inline float Shade(const Vector3& normal) {
  return AMBIENT + KEY_INTENSITY * std::max(0.0f, Vector3::Dot(normal, KEY_LIGHT_DIRECTION));
}

}  // namespace FaceShading

}  // namespace engine

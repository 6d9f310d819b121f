/*
 * Derives the plane from the object's transform every frame, but writes the materials only when it
 * has changed noticeably.
 */
#include "presentation/materials/ShaderClippingPlane.h"

void ShaderClippingPlane::Update() {
  const Vector3 normal = transform()->up();
  const float offset = Vector3::Dot(normal, transform()->position());
  // The comparison is with the last written plane, so slow drift adds up until it passes the
  // tolerance; _written forces the first write.
  if (_written && (normal - _normal).sqrMagnitude() <= 0.001f && std::fabs(offset - _offset) <= 0.001f) return;
  _written = true;
  _normal = normal;
  _offset = offset;
  const Vector4 plane(normal.x, normal.y, normal.z, offset);
  const bool first = clippingPlane == ClippingPlane::Plane1;
  for (const Ref<Material>& handle : materials) {
    Material* material = handle.get();
    if (material == nullptr) continue;
    material->SetVector(first ? "_Plane0" : "_Plane1", plane);
    if (hideOtherPlane) material->SetVector(first ? "_Plane1" : "_Plane0", HIDDEN_CLIPPING_PLANE);
  }
}

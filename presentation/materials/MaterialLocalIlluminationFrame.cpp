/*
 * Each frame turns the object's position and rotation into one set of shader values and writes it
 * to the listed materials and to the own materials of the listed renderers. Start only makes sure
 * there is a material to write to when none was authored.
 */
#include "presentation/materials/MaterialLocalIlluminationFrame.h"

namespace {

void WriteFrame(Material& material, const Vector3& position, const Matrix4x4& frame, const Matrix4x4& inverse) {
  material.SetVector("_IlluminationFramePosition", Vector4(position.x, position.y, position.z, 1.0f));
  material.SetMatrix("_IlluminationFrameOrientation", frame);
  material.SetMatrix("_InverseIlluminationFrameOrientation", inverse);
}

}  // namespace

void MaterialLocalIlluminationFrame::Start() {
  // An authored list is kept as it is; only an empty one is filled, from the object's own renderer
  // first and a child's second.
  if (!materials.empty()) return;
  Renderer* renderer = GetComponent<Renderer>();
  if (renderer == nullptr) renderer = gameObject()->GetComponentInChildren<Renderer>(true);
  if (renderer != nullptr && renderer->sharedMaterial() != nullptr) materials.emplace_back(renderer->sharedMaterial());
}

void MaterialLocalIlluminationFrame::Update() {
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  const Matrix4x4 frame = Matrix4x4::Rotate(rotation);
  // Inverting the quaternion gives the inverse matrix without a matrix inversion.
  const Matrix4x4 inverse = Matrix4x4::Rotate(Quaternion::Inverse(rotation));
  for (const Ref<Material>& handle : materials)
    if (Material* material = handle.get()) WriteFrame(*material, position, frame, inverse);
  // This goes through material(), not sharedMaterial(), so other renderers using the same shared
  // material keep their values.
  for (const Ref<Renderer>& handle : renderers)
    if (Renderer* renderer = handle.get()) WriteFrame(*renderer->material(), position, frame, inverse);
}

void GyroCubemapRotate::Start() {
  // Without a gyroscope there is no attitude: the sky keeps its authored "_Rotate".
}

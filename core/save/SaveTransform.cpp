/*
 * Copies the world pose into plain fields and back, the rotation passing through Euler angles.
 */
#include "core/save/SaveTransform.h"

void SaveTransform::OnSave() {
  position = transform()->position();
  rotation = transform()->rotation().eulerAngles();
}

void SaveTransform::OnLoad() {
  transform()->SetPosition(position);
  transform()->SetRotation(Quaternion::Euler(rotation));
}

#pragma once

#include "core/save/Save.h"

// Keeps an object's world pose.
class SaveTransform : public Save {
 public:
  Vector3 position;
  Vector3 rotation;  // Euler angles, degrees

  void OnSave() override;
  void OnLoad() override;
};

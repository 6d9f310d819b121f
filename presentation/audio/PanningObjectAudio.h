#pragma once

#include "core/Prelude.h"
#include "engine/render/Camera.h"

class CharacterLocomotionAudio;

// Pans an object's sound by where it stands on screen: the game parameter "screen_x_position" runs from -1 at
// the left edge to +1 at the right while the object is on screen; off screen its footsteps are muted and the
// parameter keeps its last value. Runs after all per-frame updates, once everything has moved.
class PanningObjectAudio : public Component {
 public:
  static constexpr const char* SCREEN_X_PARAMETER = "screen_x_position";

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<CharacterLocomotionAudio> _footsteps;
  Ref<Camera> _camera;
};

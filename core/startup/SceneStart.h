#pragma once

#include "core/Prelude.h"

// Prepares every level and menu scene on its first frame: frame rate, the audio links of a resumed level, the
// post-title mark, the resume file, the scene's sound and the stored mute state. Runs before the game-flow
// service's first frame.
// Has the resume file written when the application loses focus or quits.
class SceneStart : public Component {
 public:
  void Start() override { _firstUpdateRun = false; }
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  bool _firstUpdateRun = false;
};

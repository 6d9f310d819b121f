#pragma once

#include <string>

// The single entry that changes scene: directly, or through the loading scene, which then loads the
// target itself. Every load replaces the open scenes.
class SceneLoader {
 public:
  static void LoadSingleScene(const std::string& sceneName, bool showLoadingScene);
};

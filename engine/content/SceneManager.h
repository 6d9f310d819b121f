#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A scene loading in the background. Progress holds at 0.9 until activation is allowed.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// Loads scenes by name or path from the build's scene list ("BuildScenes.json" in the content root:
// {"scenes": ["Scenes/Start", ...]}), one at a time (single mode): the switch happens at the end of the
// frame, old scenes are destroyed (kept objects stay), the new one wakes, then listeners hear of it.
class SceneManager {
 public:
  // Reads the build list again from the content root; false (logged) when it is missing or broken.
  static bool LoadBuildList();
  static void SetBuildList(std::vector<std::string> scenePaths);
  static const std::vector<std::string>& buildScenePaths();
  static int sceneCountInBuildSettings() { return static_cast<int>(buildScenePaths().size()); }
  // "" when out of range.
  static std::string GetScenePathByBuildIndex(int buildIndex);
  // The build list's path for a scene name or path; "" when it is not in the list.
  static std::string FindScenePath(std::string_view nameOrPath);
  static std::string NameOfPath(std::string_view path);

  // False (logged) when the scene is not in the build list.
  static bool LoadScene(std::string_view nameOrPath);
  static bool LoadScene(int buildIndex);
  // None (logged) when the scene is not in the build list.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);

  static Scene* GetActiveScene();

  using Listener = std::function<void(Scene*)>;
  static int AddSceneLoadedListener(Listener listener);
  static void RemoveSceneLoadedListener(int id);

  // Forgets pending loads, listeners and the build list.
  static void Reset();
};

}  // namespace engine

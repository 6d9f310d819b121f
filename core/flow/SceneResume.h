#pragma once

#include <functional>
#include <string>
#include <string_view>

class SceneList;

// The flow's side of a scene's resume file: where it lies, its deletion, and the post-title mark. The
// scene's save service reads and writes the file itself and plugs in through `load` and `save`; until it
// does, no scene resumes and nothing is written.
class SceneResume {
 public:
  static constexpr const char* FILE_PREFIX = "SaveResume";

  // The persistent data folder joined with prefix + "_" + the scene path with every directory separator
  // turned into "_" + ".json", so a scene path can never reach outside that folder.
  static std::string GetSaveLocationForScene(std::string_view scenePath, std::string_view filePrefix = FILE_PREFIX);
  static void RemoveForScene(std::string_view scenePath);
  static void RemoveForSceneList(const SceneList& sceneList);

  // Whether the flow plays the scene's post-title scripts; set on each scene's first frame and cleared when
  // a resume is applied.
  static inline bool needsToPlayPostTitleSequence = true;

  // Applies the active scene's resume file; true when a resume was applied.
  static inline std::function<bool()> load;
  // Writes the active scene's resume file.
  static inline std::function<void()> save;

  // Loads through the hook; clears the post-title mark when a resume was applied.
  static void Load();
  static void Save();
};

/*
 * Maps a scene path to its resume file, deletes such files, and forwards loading and saving to
 * hooks that may be unset.
 */
#include "core/flow/SceneResume.h"

#include "core/levels/SceneList.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

std::string SceneResume::GetSaveLocationForScene(std::string_view scenePath, std::string_view filePrefix) {
  std::string file(filePrefix);
  file += '_';
  // "a/b" with the prefix "SaveResume" becomes "SaveResume_a_b.json".
  for (const char c : scenePath) file += (c == '/' || c == '\\') ? '_' : c;
  file += ".json";
  return (DataRoot::persistentDataPath() / file).string();
}

void SceneResume::RemoveForScene(std::string_view scenePath) { Files::Delete(GetSaveLocationForScene(scenePath)); }

void SceneResume::RemoveForSceneList(const SceneList& sceneList) {
  for (const std::string& scene : sceneList.scenes) RemoveForScene(scene);
}

void SceneResume::Load() {
  // The hook is tested first because calling an empty std::function throws.
  if (load && load()) needsToPlayPostTitleSequence = false;
}

void SceneResume::Save() {
  if (save) save();
}

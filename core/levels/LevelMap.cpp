/*
 * Looks up levels by scene path, name or position. Path and name searches go through the main
 * lists before the additional ones, so a main level wins when both match, while position and
 * succession consider main lists alone. Null entries are skipped in searches but still take up a
 * position.
 */
#include "core/levels/LevelMap.h"

#include <algorithm>

int SceneList::IndexOf(const std::string& scenePath) const {
  // With a duplicated path the first position is returned.
  const auto it = std::find(scenes.begin(), scenes.end(), scenePath);
  return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

namespace {

SceneList* FirstWhere(const std::vector<Ref<SceneList>>& lists, auto&& matches) {
  for (const Ref<SceneList>& list : lists)
    if (list != nullptr && matches(*list)) return list.get();
  return nullptr;
}

}  // namespace

SceneList* LevelMap::GetSceneListForPath(const std::string& path) const {
  const auto holds = [&](const SceneList& list) { return list.Contains(path); };
  if (SceneList* list = FirstWhere(sceneLists, holds)) return list;
  return FirstWhere(_additionalSceneLists, holds);
}

SceneList* LevelMap::GetSceneListFromName(const std::string& levelName) const {
  const auto named = [&](const SceneList& list) { return list.name == levelName; };
  if (SceneList* list = FirstWhere(sceneLists, named)) return list;
  return FirstWhere(_additionalSceneLists, named);
}

int LevelMap::GetSceneNumberFromName(const std::string& levelName) const {
  for (std::size_t i = 0; i < sceneLists.size(); ++i)
    if (sceneLists[i] != nullptr && sceneLists[i]->name == levelName) return static_cast<int>(i) + 1;
  for (const Ref<SceneList>& list : _additionalSceneLists) {
    if (list == nullptr) continue;
    Log::Info(list->name);
    if (list->name == levelName) return ADDITIONAL_LEVEL_NUMBER;
  }
  return -1;
}

SceneList* LevelMap::GetNextSceneList(const SceneList* list) const {
  const int index = GetLevelIndexFromSceneList(list);
  // The 1-based position of a list is also the 0-based index of its successor. With three lists,
  // the first has position 1 and yields sceneLists[1]; the last has position 3, which equals the
  // size, so nothing follows. Position 0 means the list is not a main one.
  if (index <= 0 || index >= static_cast<int>(sceneLists.size())) return nullptr;
  return sceneLists[static_cast<std::size_t>(index)].get();
}

int LevelMap::GetLevelIndexFromSceneList(const SceneList* list) const {
  // Returning early keeps a null argument from matching an empty entry.
  if (list == nullptr) return 0;
  for (std::size_t i = 0; i < sceneLists.size(); ++i)
    if (sceneLists[i].get() == list) return static_cast<int>(i) + 1;
  return 0;
}

#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "core/levels/SceneList.h"
#include "engine/content/Asset.h"

// The one asset that names the front-end, splash, ending and login scenes and lists the levels: the main
// game's in order, and the additional ones outside it (special chapters).
class LevelMap : public Asset {
 public:
  static constexpr int ADDITIONAL_LEVEL_NUMBER = 1002;

  std::string frontEnd;
  std::string splashScreen;  // "" for none
  std::string endingScene;   // "" for none
  std::string loginScene;    // "" for none
  Ref<Asset> externalURL;    // external links of the front end and edition screens
  std::vector<Ref<SceneList>> sceneLists;
  // Authored under this name; read through AdditionalSceneLists.
  std::vector<Ref<SceneList>> _additionalSceneLists;

  const std::vector<Ref<SceneList>>& AdditionalSceneLists() const { return _additionalSceneLists; }

  // The first main list holding the path (exact text), else the first additional one, else none.
  SceneList* GetSceneListForPath(const std::string& path) const;
  // The first main list of that name, else the first additional one, else none.
  SceneList* GetSceneListFromName(const std::string& levelName) const;
  // 1-based position among the main lists; ADDITIONAL_LEVEL_NUMBER for an additional list, -1 when none.
  int GetSceneNumberFromName(const std::string& levelName) const;
  // The main list after this one; none for the last and for a list that is not a main one.
  SceneList* GetNextSceneList(const SceneList* list) const;
  // 1-based position among the main lists; 0 when it is not one.
  int GetLevelIndexFromSceneList(const SceneList* list) const;
  bool IsPartOfMainGame(const SceneList* list) const { return GetLevelIndexFromSceneList(list) > 0; }
};
BOOST_DESCRIBE_STRUCT(LevelMap, (),
                      (frontEnd, splashScreen, endingScene, loginScene, externalURL, sceneLists, _additionalSceneLists))

#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/flow/EndSequence.h"
#include "core/flow/StartSequence.h"
#include "core/levels/LevelMap.h"
#include "core/services/Service.h"

// Moves the player from scene to scene and level to level: starts or resumes a level, ends the current
// scene, quits a level to the front end, and on its scene's first frame records the level as last played
// and plays the title card or the scene's post-title fast-forward node.
class GameFlowService : public Service<GameFlowService> {
 public:
  Ref<LevelMap> levelMap;
  bool enableStartSequence = true;
  bool enableEndSequence = true;
  StartSequence startSequence;
  EndSequence endSequence;

  // Raised by the cloud-profile adapter; each shows its notice once.
  bool forceOffline = false;
  bool multiAccount = false;

  // The slot as it is; logs nothing when empty.
  static GameFlowService* Instance() { return Slot(); }

  void Update() override;

  void StartSceneList(const SceneList& sceneList);
  void ResumeSceneList(const SceneList& sceneList);
  void EndLevel();
  void EndCurrentScene();
  void QuitCurrentScene();
  void OnContinuePressed();
  void ForceStartSequence() { _shouldPlayStartSequence = true; }
  void ReloadFrontEndForDebug();

  std::string GetCurrentLevelName() const;
  // "" when no scene list holds the path.
  std::string GetLevelNameFromScenePath(const std::string& path) const;
  std::string GetFrontEndScenePath() const;
  std::string GetFrontEndSceneName() const;
  static std::string GetFirstSceneName();
  bool IsFirstSceneInList() const;
  bool IsLastSceneInList() const;
  static int GetSceneIndexInSceneList(const SceneList& sceneList, const std::string& path);
  int GetNextSceneIndexInSceneList(const SceneList& sceneList) const;
  void LoadScene(const std::string& path, bool showLoadingScene);
  void SendLevelCompleteAnalytics();

  static bool shouldPlayStartSequence() { return _shouldPlayStartSequence; }
  // Back to the state at the start of a run (tests).
  static void ResetRunState() { _shouldPlayStartSequence = true; }

 private:
  SceneList* ActiveSceneList() const;
  static std::string ActiveScenePath();

  static inline bool _shouldPlayStartSequence = true;
  bool _firstUpdate = true;
};
BOOST_DESCRIBE_STRUCT(GameFlowService, (),
                      (levelMap, enableStartSequence, enableEndSequence, startSequence, endSequence))

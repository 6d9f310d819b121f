/*
 * Moves the game from scene to scene and keeps progress, time tracking and analytics in step with
 * each move. The active scene's path is looked up in the level map to find its level, and the
 * position in that level's scene list decides what comes next. Starting, resuming, ending and
 * quitting each settle their records and then load a scene. Update handles a scene's first frame
 * and drives the start and end sequences, the latter of which calls back into EndCurrentScene when
 * it finishes.
 */
#include "core/flow/GameFlowService.h"

#include <cmath>

#include "core/RunFlags.h"
#include "core/data/GamePersistentData.h"
#include "core/levels/LoadingScene.h"
#include "core/levels/SceneLoader.h"
#include "core/progress/PlayerProgressService.h"
#include "core/save/SaveService.h"
#include "core/startup/BuildInfo.h"
#include "engine/content/SceneManager.h"
#include "frontend/ui/UIService.h"
#include "platform/services/analytics/AnalyticsEvents.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/device/DeviceUtils.h"
#include "presentation/audio/AudioEventLinkFastForwarder.h"
#include "presentation/audio/SceneAudio.h"

namespace {

constexpr const char* kCategory = "GameFlow";

// Logs the absence itself, so callers need only test for null. Most then carry on with the scene
// change unrecorded; ResumeSceneList gives up, as it has nothing to resume from.
PlayerProgressService* Progress() {
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr) D::Error(kCategory, "There is no PlayerProgressService; progress is not recorded");
  return progress;
}

template <class Fn>
void WithTimeTracker(Fn&& call) {
  // A missing tracker is passed over without a log. The call runs before this returns, so the
  // lambdas may capture locals by reference.
  if (TimeTracker* tracker = TimeTracker::Instance()) call(*tracker);
}

}  // namespace

std::string GameFlowService::ActiveScenePath() {
  Scene* active = SceneManager::GetActiveScene();
  return active != nullptr ? active->path() : std::string();
}

// Looked up afresh on each call, so the answer follows the active scene. Null without a level map.
SceneList* GameFlowService::ActiveSceneList() const {
  return levelMap != nullptr ? levelMap->GetSceneListForPath(ActiveScenePath()) : nullptr;
}

// --- every frame

void GameFlowService::Update() {
  if (_firstUpdate) {
    Scene* active = SceneManager::GetActiveScene();
    // The front end is left out, so returning to it does not replace the last played level.
    if (active != nullptr && active->path() != GetFrontEndScenePath())
      GamePersistentData::SetLevelAsLastPlayed(active->name());
    // StartSceneList and ResumeSceneList raise the flag; moving on to the next scene of a level
    // does not. With enableStartSequence off, the other branch runs and the flag stays raised.
    if (enableStartSequence && _shouldPlayStartSequence) {
      startSequence.Start();
      _shouldPlayStartSequence = false;
    } else {
      StartSequence::PlayPostTitleFFNodes();
    }
    _firstUpdate = false;
    LoadingScene::ResetState();
  }
  // Works as a one-shot request: lowered before the UI is looked up, so it is used up even when
  // there is no UIService. multiAccount below works the same way.
  if (forceOffline) {
    forceOffline = false;
    if (UIService* ui = UIService::Instance()) ui->ShowOfflineUI();
  }
  if (multiAccount) {
    multiAccount = false;
    if (UIService* ui = UIService::Instance()) ui->ShowMultiAccountUI();
  }
  startSequence.Update();
  endSequence.Update();
}

// --- levels

void GameFlowService::StartSceneList(const SceneList& sceneList) {
  // Read before the load, while the active scene still belongs to the level being left.
  const std::string current = GetCurrentLevelName();
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelFinished(current); });
  if (PlayerProgressService* progress = Progress()) progress->StartLevel(sceneList);
  _shouldPlayStartSequence = true;
  if (sceneList.scenes.empty()) {
    D::Error(kCategory, "Level", sceneList.levelName(), "has no scenes");
    return;
  }
  LoadScene(sceneList.scenes.front(), true);
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelLoad(sceneList.levelName()); });
}

void GameFlowService::ResumeSceneList(const SceneList& sceneList) {
  PlayerProgressService* progress = Progress();
  if (progress == nullptr) return;
  // A copy, so the index tested below is the one used for the load, whatever progress changes in
  // between.
  const LevelProgress record = progress->GetLevelProgress(sceneList.levelName());
  const bool known = progress->HasLevelProgress(sceneList);
  // With three scenes, indices 0 to 2 can be resumed; -1 or 3, as a list shortened since the save
  // could leave, starts the level over.
  if (!known || record.currentSceneIndex < 0 || record.currentSceneIndex >= static_cast<int>(sceneList.scenes.size())) {
    // Nothing sound to resume from: the level starts over rather than loading a scene that is not there.
    D::Error(kCategory, "Cannot resume", sceneList.levelName(),
             known ? "at scene " + std::to_string(record.currentSceneIndex) : std::string("without progress"),
             "; starting it from its beginning");
    // Returning afterwards matters: StartSceneList already tells the tracker that the old level is
    // finished, and going on would report it twice.
    StartSceneList(sceneList);
    return;
  }
  const std::string current = GetCurrentLevelName();
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelFinished(current); });
  _shouldPlayStartSequence = true;
  // Restores the saved checkpoint and level by hand. StartLevel is left to the path that starts
  // from the beginning.
  progress->SetCurrentCheckpoint(record.currentCheckpoint);
  progress->currentLevel = sceneList.levelName();
  // Raised before the load, so it is already set when the resumed scene comes up.
  AudioEventLinkFastForwarder::shouldFastForward = true;
  LoadScene(sceneList.scenes[static_cast<std::size_t>(record.currentSceneIndex)], true);
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelResume(sceneList.levelName()); });
}

void GameFlowService::EndLevel() {
  // A scene outside any list counts as last here, so it can play the end card too. When the card
  // does play, it calls EndCurrentScene itself once its final fade is over.
  if (!RunFlags::FASTFORWARD && enableEndSequence && IsLastSceneInList())
    endSequence.Start();
  else
    EndCurrentScene();
}

void GameFlowService::EndCurrentScene() {
  if (levelMap == nullptr) {
    D::Error(kCategory, "EndCurrentScene without a level map", this);
    return;
  }
  const std::string path = ActiveScenePath();
  // The empty test is needed because ActiveScenePath is empty without an active scene, and two
  // empty paths would otherwise match. The ending scene below is guarded likewise.
  if (!levelMap->splashScreen.empty() && path == levelMap->splashScreen) {
    SceneList* first = levelMap->sceneLists.empty() ? nullptr : levelMap->sceneLists.front().get();
    if (first == nullptr) {
      D::Error(kCategory, "The level map has no main level to start after the splash", this);
      return;
    }
    if (PlayerProgressService* progress = Progress()) progress->UnlockLevel(*first);
    StartSceneList(*first);
    return;
  }
  if (!levelMap->endingScene.empty() && path == levelMap->endingScene) {
    if (!levelMap->splashScreen.empty()) SceneLoader::LoadSingleScene(levelMap->splashScreen, false);
    return;
  }
  SceneList* list = levelMap->GetSceneListForPath(path);
  if (list == nullptr) return;
  const int index = list->IndexOf(path);
  // With three scenes, index 1 gives 2, which is less than 3, so scene 2 follows; index 2 gives 3
  // and the level is over.
  if (index + 1 >= static_cast<int>(list->scenes.size())) {
    const SceneList* lastMain = levelMap->sceneLists.empty() ? nullptr : levelMap->sceneLists.back().get();
    if (lastMain != nullptr && lastMain->levelName() == list->levelName() && !levelMap->endingScene.empty()) {
      SceneLoader::LoadSingleScene(levelMap->endingScene, true);
      return;
    }
    // Sent before OnLevelFinished, because the event reads the minutes played in the current level
    // from the tracker.
    SendLevelCompleteAnalytics();
    const std::string current = GetCurrentLevelName();
    WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelFinished(current); });
    if (PlayerProgressService* progress = Progress()) progress->CompleteLevel(*list);
    LoadScene(levelMap->frontEnd, true);
    return;
  }
  if (PlayerProgressService* progress = Progress()) {
    progress->IncrementCurrentCheckpoint(1);
    // Takes the index of the scene just finished, not of the one about to load.
    progress->CompleteScene(*list, index);
  }
  const std::string& next = list->scenes[static_cast<std::size_t>(index) + 1];
  // Clears what an earlier visit may have saved, so the next scene is not entered with old state.
  SaveService::RemoveSaveDataForScene(next);
  UIService* ui = UIService::Instance();
  // Hands the fade's colour to the loading scene, so the screen keeps one colour across the
  // change.
  if (ui != nullptr && ui->fadeImage != nullptr) LoadingScene::cameraColor = ui->fadeImage->color;
  LoadingScene::textEnabled = false;
  LoadScene(next, true);
}

void GameFlowService::QuitCurrentScene() {
  const std::string level = GetCurrentLevelName();
  PlayerProgressService* progress = Progress();
  LevelFlowEvent event;
  event.levelName = level;
  // Checkpoint 3 of a level named Harbor gives Harbor_Chunk3; without a progress service the
  // number falls back to 1.
  event.chunkName = level + "_Chunk" + std::to_string(progress != nullptr ? progress->currentCheckpoint() : 1);
  event.eventType = LevelFlowEvent::EventType::Quit;
  event.PostEvent();
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelQuit(level); });
  if (progress != nullptr) {
    progress->UpdateCurrentCheckpointInLevelProgress();
    // Written now, not only at the next focus loss: the player has just left the level on purpose.
    progress->SavePlayerProgress(false);
  }
  if (SaveService::IsValid()) SaveService::Instance()->Save();
  SceneLoader::LoadSingleScene(GetFrontEndScenePath(), true);
  // Must follow the update and save above: resetting first would put the reset checkpoint into the
  // level's record.
  if (progress != nullptr) progress->ResetCurrentCheckpoint();
  const std::string frontEndLevel = GetFrontEndSceneName();
  WithTimeTracker([&](TimeTracker& tracker) { tracker.OnLevelLoad(frontEndLevel); });
}

// Offers the press to both sequences and leaves it to them to take it; the end sequence ignores it
// unless it is waiting for one.
void GameFlowService::OnContinuePressed() {
  startSequence.OnContinuePressed();
  endSequence.OnContinuePressed();
}

void GameFlowService::ReloadFrontEndForDebug() { LoadScene(GetFrontEndScenePath(), true); }

void GameFlowService::SendLevelCompleteAnalytics() {
  LevelCompleteEvent event;
  event.levelName = GetCurrentLevelName();
  event.rawTimeMins = TimeTracker::Instance() != nullptr ? TimeTracker::Instance()->MinsPlayingCurrentLevel() : 0.0f;
  // In the default rounding mode halves go to the even neighbour: 2.5 minutes become 2, and 3.5
  // become 4.
  event.roundedTime = static_cast<int>(std::nearbyint(event.rawTimeMins));
  if (PlayerProgressService* progress = Progress()) {
    // The event carries the count before this completion: on a first finish it reports 0 and the
    // stored count becomes 1.
    event.numTimesCompletedBefore = progress->GetNumTimesLevelHasBeenFinished(event.levelName);
    progress->SetNumTimesLevelHasBeenCompleted(event.levelName, event.numTimesCompletedBefore + 1);
  }
  event.areHeadPhonesOn = DeviceUtils::Instance().IsHeadPhonePluggedIn();
  event.audioVolume = DeviceUtils::Instance().GetVolume();
  event.PostEvent();
}

// --- queries

std::string GameFlowService::GetCurrentLevelName() const {
  // A scene in no list falls back to its own name, so trackers and events still get a label.
  if (const SceneList* list = ActiveSceneList()) return list->levelName();
  Scene* active = SceneManager::GetActiveScene();
  return active != nullptr ? active->name() : std::string();
}

std::string GameFlowService::GetLevelNameFromScenePath(const std::string& path) const {
  const SceneList* list = levelMap != nullptr ? levelMap->GetSceneListForPath(path) : nullptr;
  return list != nullptr ? list->levelName() : std::string();
}

std::string GameFlowService::GetFrontEndScenePath() const { return levelMap != nullptr ? levelMap->frontEnd : ""; }

std::string GameFlowService::GetFrontEndSceneName() const { return GetLevelNameFromScenePath(GetFrontEndScenePath()); }

bool GameFlowService::IsFirstSceneInList() const {
  const SceneList* list = ActiveSceneList();
  // A scene in no list counts as first, and as last in IsLastSceneInList.
  return list == nullptr || list->IndexOf(ActiveScenePath()) == 0;
}

bool GameFlowService::IsLastSceneInList() const {
  const SceneList* list = ActiveSceneList();
  return list == nullptr || GetNextSceneIndexInSceneList(*list) < 0;
}

int GameFlowService::GetSceneIndexInSceneList(const SceneList& sceneList, const std::string& path) {
  return sceneList.IndexOf(path);
}

// Answers -1 both for the last scene and for one not in the list. With three scenes, 0 gives 1 and
// 2 gives -1.
int GameFlowService::GetNextSceneIndexInSceneList(const SceneList& sceneList) const {
  const int index = sceneList.IndexOf(ActiveScenePath());
  if (index < 0 || index + 1 >= static_cast<int>(sceneList.scenes.size())) return -1;
  return index + 1;
}

void GameFlowService::LoadScene(const std::string& path, bool showLoadingScene) {
  // Audio is requested before the scene itself. Moves that call SceneLoader directly, such as
  // quitting or going to the ending scene, skip this step.
  if (SceneAudio::IsValid()) SceneAudio::Instance()->LoadAudioForScene(path);
  SceneLoader::LoadSingleScene(path, showLoadingScene);
}

std::string GameFlowService::GetFirstSceneName() {
  const std::vector<std::string> names = ApplicationInfo::levelNames();
  // front() on an empty vector is undefined, hence the empty string when there are no levels.
  return names.empty() ? std::string() : names.front();
}

/*
 * Keeps level progress in memory and carries it between the disk and the cloud profile. Awake
 * loads the stores, then repairs the lists and the completion counts. During play StartLevel adds
 * a record, CompleteScene moves it on, and CompleteLevel replaces it with a completed name and
 * saves. The checkpoint being played lives apart from the records and is copied into one by
 * CompleteScene and by each save. StarFlushToCloud sends the progress, and OnGameCloudFlush has to
 * receive the answer before IsSavedToCloud can hold. Nothing here takes a lock, so calls must not
 * overlap across threads.
 */
#include "core/progress/PlayerProgressService.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "core/cloud/MandalaCloudSync.h"
#include "core/cloud/PlayerProgressCloudSync.h"
#include "core/cloud/SocialAchievements.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/flow/GameFlowService.h"
#include "core/levels/LevelMap.h"
#include "core/save/SaveService.h"
#include "engine/content/SceneManager.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "frontend/mandala/MandalaController.h"
#include "platform/services/analytics/TimeTracker.h"
#include "platform/services/cloud/ProfileService.h"
#include "platform/services/cloud/QuarnAdapter.h"
#include "platform/services/login/ChinaCloudFile.h"
#include "platform/services/login/ChinaReportManager.h"

namespace {
constexpr const char* kCategory = "PlayerProgress";
}

PlayerProgressService::PlayerProgressService() = default;
// Defined here because the unique_ptr members need the complete cloud sync types to destroy them,
// and the header only declares those types.
PlayerProgressService::~PlayerProgressService() = default;

// The checkpoint starts at 1 and is not taken from any loaded record. Code that resumes a level
// has to set it first, or the next save in that level writes 1 over the stored checkpoint.
void PlayerProgressService::Awake() {
  Service::Awake();
  _currentCheckpoint = 1;
  _isLastFlushSuccess = true;
  LoadPlayerProgress();
}

void PlayerProgressService::OnDestroy() {
  SavePlayerProgress(false);
  Service::OnDestroy();
}

// Mobile systems may end a background app without a further call, so losing focus can be the last
// chance to save.
void PlayerProgressService::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SavePlayerProgress(false);
}

void PlayerProgressService::OnApplicationQuit() { SavePlayerProgress(false); }

std::string PlayerProgressService::GetFileLocation() { return (DataRoot::persistentDataPath() / FILE_NAME).string(); }

void PlayerProgressService::SetCloudSyncs(std::unique_ptr<PlayerProgressCloudSync> progress,
                                          std::unique_ptr<MandalaCloudSync> mandala) {
  _playerProgressCloudSync = std::move(progress);
  _mandalaCloudSync = std::move(mandala);
}

LevelMap* PlayerProgressService::CurrentLevelMap() {
  GameFlowService* flow = GameFlowService::Instance();
  return flow != nullptr ? flow->levelMap.get() : nullptr;
}

// --- files

void PlayerProgressService::LoadPlayerProgress() {
  _repeatedCompletionData.Load();
  MandalaController::LoadMandalasFromDisk();
  const std::string path = GetFileLocation();
  const SavedFile::Loaded loaded = _progressFile.Load(path, [&](std::string_view text) { return ApplyFile(text, path); });
  if (loaded == SavedFile::Loaded::SetAside) D::Error(kCategory, path, "could not be read; starting with fresh progress");
  // Repeats can only come in with text that was applied, so the other outcomes need no repair.
  if (loaded == SavedFile::Loaded::Whole || loaded == SavedFile::Loaded::Partly) RepairLists(path.c_str());
  RepairCompletionCounts();
}

SavedFile::Fit PlayerProgressService::ApplyFile(std::string_view text, const std::string& path) {
  // Parsed whole before anything applies, so a file that is not JSON leaves the progress untouched.
  const RecordFit fit = engine::FromJsonOverwrite(text, *this, path);
  if (!fit) return SavedFile::Fit::None;
  return fit.Whole() ? SavedFile::Fit::Whole : SavedFile::Fit::Partly;
}

// Copies this run's values, lets the file overwrite the fields, then lays the copies on top. With
// A and B completed in the file and B and C in this run, the result is A, B, C. Text that does not
// parse leaves the fields alone, and laying the same values over them changes nothing.
SavedFile::Fit PlayerProgressService::MergeFile(std::string_view text, const std::string& path) {
  const std::vector<std::string> completed = completedLevels;
  const std::vector<std::string> unlocked = unlockedLevels;
  const std::vector<LevelProgress> started = levelsInProgress;
  const std::string lastCompleted = lastCompletedLevel;
  const std::string current = currentLevel;
  const std::string lastUnlocked = lastUnlockedLevel;
  const bool cancellation = isCancellationAccount;
  const std::int64_t cancellationTime = cancellationAccountTime;

  const SavedFile::Fit fit = ApplyFile(text, path);
  for (const std::string& name : completed) {
    if (!IsLevelComplete(name)) completedLevels.push_back(name);
    RemoveRecord(name);  // a level completed in this run is no longer in progress
  }
  for (const std::string& name : unlocked)
    if (std::find(unlockedLevels.begin(), unlockedLevels.end(), name) == unlockedLevels.end())
      unlockedLevels.push_back(name);
  // Has to follow the loop over completed levels, which drops their records: a completed level
  // being replayed in this run gets its record back here. For a level in both places this run's
  // record replaces the file's, so scene and checkpoint come from the same play.
  for (const LevelProgress& record : started) {
    RemoveRecord(record.levelName);
    levelsInProgress.push_back(record);
  }
  if (!lastCompleted.empty()) lastCompletedLevel = lastCompleted;
  if (!current.empty()) currentLevel = current;
  if (!lastUnlocked.empty()) lastUnlockedLevel = lastUnlocked;
  if (cancellation) {
    isCancellationAccount = true;
    cancellationAccountTime = cancellationTime;
  }
  RepairLists(path.c_str());
  D::Log(kCategory, "Read", path, "at last; this run's progress is laid over it");
  return fit;
}

void PlayerProgressService::RepairCompletionCounts() {
  // Counts from a file not read yet would be laid over the real ones later.
  if (_repeatedCompletionData.unread()) return;
  for (const std::string& name : completedLevels) {
    // A completed level with no stored count reads as 0 and is raised to 1. Higher counts stay, so
    // running this again changes nothing.
    if (GetNumTimesLevelHasBeenFinished(name) >= 1) continue;
    D::Warn(kCategory, "Level", name, "is complete but counted no completion (a save was cut short); counted one");
    SetNumTimesLevelHasBeenCompleted(name, 1);
  }
}

void PlayerProgressService::SavePlayerProgress(bool saveToCloud) {
  // Must come before the text is made, or the file would hold an older checkpoint for the level
  // being played.
  UpdateCurrentCheckpointInLevelProgress();
  const std::string path = GetFileLocation();
  // The text comes from a callback, not a ready string, so that it can be made after MergeFile has
  // changed the fields.
  const bool saved = _progressFile.Save(
      path, [this] { return ToJson(); }, [&](std::string_view text) { return MergeFile(text, path); });
  if (!saved) D::Error(kCategory, "Could not save the progress to", path + "; the last saved progress is kept");
  MandalaController::SaveMandalasToDisk();
  _repeatedCompletionData.Save();
  if (!saveToCloud) return;
  if (_playerProgressCloudSync) _playerProgressCloudSync->SetReadyToSave();
  if (_mandalaCloudSync) _mandalaCloudSync->SetReadyToSave();
  StarFlushToCloud();
}

std::string PlayerProgressService::ToJson() const { return engine::ToJson(*this); }

// A partial fit also counts as applied. Only memory changes; the caller has to save to keep it.
bool PlayerProgressService::SetPlayerProgressFromJson(const std::string& json) {
  if (!engine::FromJsonOverwrite(json, *this)) {
    D::Error(kCategory, "Progress JSON could not be applied; the progress is unchanged");
    return false;
  }
  RepairLists("the applied progress");
  return true;
}

void PlayerProgressService::RepairLists(const char* source) {
  const auto dedupe = [](std::vector<std::string>& names) {
    std::unordered_set<std::string> seen;
    const std::size_t before = names.size();
    std::erase_if(names, [&](const std::string& name) { return !seen.insert(name).second; });
    return before - names.size();
  };
  std::size_t dropped = dedupe(completedLevels) + dedupe(unlockedLevels);
  std::unordered_set<std::string> levels;
  const std::size_t records = levelsInProgress.size();
  // The first record of a level wins, even when a later one has a higher scene or checkpoint.
  std::erase_if(levelsInProgress, [&](const LevelProgress& record) { return !levels.insert(record.levelName).second; });
  dropped += records - levelsInProgress.size();
  if (dropped > 0)
    D::Error(kCategory, source, "repeated levels; kept the first of each and dropped", dropped, "entries");
}

// --- levels

void PlayerProgressService::RemoveRecord(const std::string& levelName) {
  std::erase_if(levelsInProgress, [&](const LevelProgress& record) { return record.levelName == levelName; });
}

// Also restarts a level under way: its old record goes first, so the list keeps one per level. A
// completed level stays in completedLevels during a replay. The new record reaches the disk only
// with the next save.
void PlayerProgressService::StartLevel(const SceneList& sceneList) {
  RemoveRecord(sceneList.levelName());
  _currentCheckpoint = 1;
  levelsInProgress.push_back(LevelProgress{sceneList.levelName(), 0, 1});
  SaveService::RemoveSaveDataForSceneList(sceneList);
  currentLevel = sceneList.levelName();
}

void PlayerProgressService::RemoveProgressData(const SceneList& sceneList) { RemoveRecord(sceneList.levelName()); }

void PlayerProgressService::CompleteScene(const SceneList& sceneList, int sceneIndex) {
  const int index = GetLevelProgressIndex(sceneList.levelName());
  if (index < 0) return;
  LevelProgress& record = levelsInProgress[static_cast<std::size_t>(index)];
  // Stores the scene to play next: finishing index 2 stores 3. After the last of four scenes this
  // is 4, one past the end of the list, until CompleteLevel removes the record.
  record.currentSceneIndex = sceneIndex + 1;
  record.currentCheckpoint = _currentCheckpoint;
}

bool PlayerProgressService::HasLevelProgress(const SceneList& sceneList) const {
  return GetLevelProgressIndex(sceneList.levelName()) >= 0;
}

LevelProgress PlayerProgressService::GetLevelProgress(const std::string& levelName) const {
  const int index = GetLevelProgressIndex(levelName);
  return index >= 0 ? levelsInProgress[static_cast<std::size_t>(index)] : LevelProgress{levelName, 0, 1};
}

int PlayerProgressService::GetLevelProgressIndex(const std::string& levelName) const {
  for (std::size_t i = 0; i < levelsInProgress.size(); ++i)
    if (levelsInProgress[i].levelName == levelName) return static_cast<int>(i);
  return -1;
}

// Finds the level by the active scene, not by currentLevel, and writes nothing when that scene
// belongs to no level or the level has no record.
void PlayerProgressService::UpdateCurrentCheckpointInLevelProgress() {
  LevelMap* map = CurrentLevelMap();
  Scene* active = SceneManager::GetActiveScene();
  if (map == nullptr || active == nullptr) return;
  const SceneList* list = map->GetSceneListForPath(active->path());
  if (list == nullptr) return;
  const int index = GetLevelProgressIndex(list->levelName());
  if (index >= 0) levelsInProgress[static_cast<std::size_t>(index)].currentCheckpoint = _currentCheckpoint;
}

bool PlayerProgressService::IsLevelComplete(const std::string& levelName) const {
  return std::find(completedLevels.begin(), completedLevels.end(), levelName) != completedLevels.end();
}

// Completing a level again adds no second entry and unlocks nothing, but still drops the replay's
// record, saves and reports. The completion count is not raised here.
void PlayerProgressService::CompleteLevel(const SceneList& sceneList) {
  const std::string& name = sceneList.levelName();
  currentLevel.clear();
  lastCompletedLevel = name;
  LevelMap* map = CurrentLevelMap();
  // These two are remembered as last completed but do not enter completedLevels here, and nothing
  // is saved or reported for them.
  if (map != nullptr && (name == map->splashScreen || name == map->endingScene)) return;
  SaveService::RemoveSaveDataForSceneList(sceneList);
  // False without a map, which is why the code below may use the map unchecked where this holds.
  const bool mainLevel = map != nullptr && map->IsPartOfMainGame(&sceneList);
  if (IsLevelComplete(name)) {
    RemoveRecord(name);
    _currentCheckpoint = 1;
    if (mainLevel) AwardAchievements();
  } else {
    completedLevels.push_back(name);
    RemoveRecord(name);
    _currentCheckpoint = 1;
    if (mainLevel) {
      if (const SceneList* next = map->GetNextSceneList(&sceneList)) UnlockLevel(*next);
      AwardAchievements();
    }
  }
  SavePlayerProgress(true);
  const float minutes = TimeTracker::Instance() != nullptr ? TimeTracker::Instance()->MinsPlayingCurrentLevel() : 0.0f;
  ChinaReportManager::Instance().ReportLevel(map != nullptr ? map->GetLevelIndexFromSceneList(&sceneList) : 0, minutes);
}

void PlayerProgressService::UnlockLevel(const SceneList& sceneList) {
  const std::string& name = sceneList.levelName();
  if (std::find(unlockedLevels.begin(), unlockedLevels.end(), name) != unlockedLevels.end()) return;
  lastUnlockedLevel = name;
  unlockedLevels.push_back(name);
}

void PlayerProgressService::AwardAchievements() {
  if (!SocialGamingNetwork::IsValid() || !SocialGamingNetwork::Instance()->IsAuthenticated()) return;
  LevelMap* map = CurrentLevelMap();
  if (map == nullptr) return;
  // Reports every completed level, not just the latest, so levels finished while signed out are
  // caught up at a later call. The result is ignored; a failed report goes out again the same way.
  for (const std::string& name : completedLevels) {
    const SceneList* list = map->GetSceneListFromName(name);
    if (list != nullptr && !list->googleAchievementId.empty())
      SocialAchievements::ReportProgress(list->googleAchievementId, 100.0, [](bool) {});
  }
}

// With saveToCloud the cleared progress is also flushed. The companions are told to delete their
// cloud copies whatever that flag says.
void PlayerProgressService::Reset(bool saveToCloud) {
  lastCompletedLevel.clear();
  currentLevel.clear();
  lastUnlockedLevel.clear();
  isCancellationAccount = false;
  cancellationAccountTime = 0;
  completedLevels.clear();
  levelsInProgress.clear();
  unlockedLevels.clear();
  _repeatedCompletionData.Reset();
  SavePlayerProgress(saveToCloud);
  if (_playerProgressCloudSync && _playerProgressCloudSync->HasCloudCopy()) _playerProgressCloudSync->Delete();
  if (_mandalaCloudSync) _mandalaCloudSync->Delete();
}

// --- cloud profile

void PlayerProgressService::AnswerCancellation(bool success) {
  // Without the flag the callback is kept, so it waits for an answer that arrives while the
  // cancellation is set.
  if (!isCancellationAccount || !cancellationAccountCallback) return;
  // Cleared before the call, so a callback that flushes again is not answered twice.
  CancellationAccountCallback callback = std::move(cancellationAccountCallback);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  cancellationAccountCallback = nullptr;
  callback(success);
}

void PlayerProgressService::StarFlushToCloud() {
  QuarnAdapter& adapter = QuarnAdapter::Instance();
  if (!adapter.isSignedIn || adapter.profileService() == nullptr) {
    // Nothing is sent, so the flush has failed. A waiting cancellation stays unanswered: it is still set,
    // and the next flush that goes out carries it and answers it.
    _isLastFlushSuccess = false;
    return;
  }
  ChinaCloudFile file;
  file.fileVersion = 1;
  file.progressJson = ToJson();
  const std::string json = engine::ToJson(file);
  D::Log("cloudFileJson :" + json);
  // Holds the inner progress, not the wrapped file, because IsSavedToCloud compares it with
  // ToJson.
  _flushingJson = file.progressJson;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
  adapter.profileService()->FlushRemoteData(std::span(bytes, json.size()), static_cast<int>(json.size()));
}

void PlayerProgressService::OnGameCloudFlush(const Quarn::FlushDataResponseInfo& info) {
  D::Log("OnGameCloudFlush, ErrorCode:" + Quarn::ErrorCodeName(info.Result.ErrorCode) +
         " AsyncId:" + std::to_string(info.AsyncId));
  // The callback runs before the fields below change, so isLastFlushSuccess still gives the
  // previous result inside it; the argument carries the new one.
  AnswerCancellation(info.Result.IsSuccess());
  _isLastFlushSuccess = info.Result.IsSuccess();
  if (_isLastFlushSuccess)
    _cloudJson = _flushingJson;
  else
    _cloudJson.clear();
}

// Compares whole texts, so even a new checkpoint in a record makes this false. The counters are
// not part of ToJson, so changes to them go unnoticed. After a failed flush the answer is false
// even if nothing changed.
bool PlayerProgressService::IsSavedToCloud() const {
  const QuarnAdapter& adapter = QuarnAdapter::Instance();
  return adapter.isSignedIn && adapter.profileService() != nullptr && !_cloudJson.empty() && _cloudJson == ToJson();
}

// --- counters

int PlayerProgressService::GetNumTimesLevelHasBeenFinished(const std::string& levelName) const {
  return _repeatedCompletionData.GetInt(KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX + levelName, 0);
}

void PlayerProgressService::SetNumTimesLevelHasBeenCompleted(const std::string& levelName, int value) {
  _repeatedCompletionData.SetInt(KEY_NUMTIMESLEVELHASBEENCOMPLETED_PREFIX + levelName, value);
}

int PlayerProgressService::GetNumTimesChunkHasBeenFinished(const std::string& levelName,
                                                           const std::string& chunk) const {
  return _repeatedCompletionData.GetInt(KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX + levelName + "_" + chunk, 0);
}

void PlayerProgressService::SetNumTimesChunkHasBeenCompleted(const std::string& levelName, const std::string& chunk,
                                                             int value) {
  _repeatedCompletionData.SetInt(KEY_NUMTIMESCHUNKHASBEENCOMPLETED_PREFIX + levelName + "_" + chunk, value);
}

// --- developer operations

void PlayerProgressService::UnlockAllLevels() {
  LevelMap* map = CurrentLevelMap();
  if (map == nullptr) return;
  unlockedLevels.clear();
  for (const Ref<SceneList>& list : map->sceneLists)
    if (list != nullptr) {
      unlockedLevels.push_back(list->levelName());
      lastUnlockedLevel = list->levelName();
    }
}

void PlayerProgressService::CompleteAllLevels() {
  LevelMap* map = CurrentLevelMap();
  if (map == nullptr) return;
  // Only this list changes: records in progress, unlocked levels and lastCompletedLevel stay.
  completedLevels.clear();
  for (const Ref<SceneList>& list : map->sceneLists)
    if (list != nullptr) completedLevels.push_back(list->levelName());
}

// With levels A, B, C on the map and C given, A and B become completed, all three unlocked,
// lastCompletedLevel is B and lastUnlockedLevel C. Without a map the lists are still cleared and
// only the given level is unlocked.
void PlayerProgressService::CompleteUpToLevel(const SceneList& sceneList) {
  LevelMap* map = CurrentLevelMap();
  completedLevels.clear();
  unlockedLevels.clear();
  levelsInProgress.clear();
  lastCompletedLevel.clear();
  lastUnlockedLevel.clear();
  if (map != nullptr)
    for (const Ref<SceneList>& list : map->sceneLists) {
      if (list == nullptr) continue;
      // Matches the object itself, not its name; a list that is not on the map completes every
      // level there.
      if (list.get() == &sceneList) break;
      completedLevels.push_back(list->levelName());
      unlockedLevels.push_back(list->levelName());
      lastCompletedLevel = list->levelName();
    }
  currentLevel.clear();
  unlockedLevels.push_back(sceneList.levelName());
  lastUnlockedLevel = sceneList.levelName();
}

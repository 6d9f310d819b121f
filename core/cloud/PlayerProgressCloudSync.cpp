/*
 * Unites the completed and unlocked levels of the local progress with those in the cloud text, so
 * that neither side loses a level. The constructor registers the saved game and subscribes to
 * conflicts. SaveAndMerge handles text that a load left in the saved game's content, and
 * ResolveMultipleConflictsInCloud handles several versions in one text. Both rely on
 * MergeLocalWithJson, whose empty result means there is nothing to apply, and both put merged text
 * into PlayerProgressService before saving it.
 */
#include "core/cloud/PlayerProgressCloudSync.h"

#include <algorithm>

#include "core/cloud/SocialGamingNetwork.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/json/JsonNode.h"
#include "engine/storage/Files.h"

namespace {

constexpr const char* kSavedGameName = "PLAYER_PROGRESS.json";

// Anything that is not an array reads as an empty list, so a document without the member can still
// be merged.
std::vector<std::string> Names(const JsonNode& list) {
  std::vector<std::string> names;
  if (!list.IsArray()) return names;
  for (std::size_t i = 0; i < list.Count(); ++i) names.push_back(list[i].AsString());
  return names;
}

// Appends the cloud names the local list lacks; true when anything was appended or the cloud list is the
// shorter one.
bool MergeList(JsonNode& local, const JsonNode& cloud, const char* member) {
  std::vector<std::string> merged = Names(local[member]);
  const std::vector<std::string> cloudNames = Names(cloud[member]);
  bool appended = false;
  // The search runs over the growing list, so a name repeated in the cloud is added once. Local
  // [A, B] with cloud [B, C] gives [A, B, C].
  for (const std::string& name : cloudNames)
    if (std::find(merged.begin(), merged.end(), name) == merged.end()) {
      merged.push_back(name);
      appended = true;
    }
  // When nothing was appended, the local member is left exactly as it was.
  if (appended) {
    JsonNode array = JsonNode::Array();
    for (const std::string& name : merged) array.Add(name);
    local.Set(member, array);
  }
  // Local [A, B] with cloud [A] appends nothing, but 1 < 2 still answers true, so the caller saves
  // the fuller list to the cloud.
  return appended || cloudNames.size() < merged.size();
}

}  // namespace

std::string PlayerProgressCloudSync::MergeLocalWithJson(const std::string& localJson, const std::string& cloudJson) {
  std::string error;
  const JsonNode cloud = JsonNode::Parse(cloudJson, &error);
  // Has to be tested before the next parse, which reuses error.
  if (!error.empty() || !cloud.IsObject()) return {};
  JsonNode local = JsonNode::Parse(localJson, &error);
  // Local text that does not give an object is replaced by an empty one, so the result then
  // consists of the cloud's two lists.
  if (!local.IsObject()) local = JsonNode::Object();
  // Both merges run before their answers are combined; calling them inside the || would skip the
  // second list whenever the first had changed. Other members of the result come from the local
  // document alone.
  const bool completedChanged = MergeList(local, cloud, "completedLevels");
  const bool unlockedChanged = MergeList(local, cloud, "unlockedLevels");
  return completedChanged || unlockedChanged ? local.ToString() : std::string();
}

PlayerProgressCloudSync::PlayerProgressCloudSync() {
  // Without a network or storage the saved game stays null, which HasCloudCopy reports and the
  // other methods check.
  if (!SocialGamingNetwork::IsValid()) return;
  SocialGamingNetwork* network = SocialGamingNetwork::Instance();
  if (!network->cloudStorage()) return;
  if (CloudStoragePluginCallbacks* callbacks = network->pluginCallbacks())
    _conflictsId = callbacks->onConflictsSavedGames.Subscribe([this](const std::shared_ptr<CloudSavedGame>& game) {
      // Only conflicts of the tracked saved game, or of copies named after it.
      if (game && game->conflict && game->name.find(kSavedGameName) != std::string::npos)
        ResolveMultipleConflictsInCloud(*game);
    });
  _playerProgressFromCloud = network->cloudStorage()->AddSavedGameToDictionary(kSavedGameName);
  _playerProgressFromCloud->localSavePath = PlayerProgressService::GetFileLocation();
}

PlayerProgressCloudSync::~PlayerProgressCloudSync() { RemoveCallbacks(); }

void PlayerProgressCloudSync::RemoveCallbacks() {
  // An id of 0 means not subscribed, so a second call, such as the destructor's after an explicit
  // one, does nothing.
  if (_conflictsId == 0 || !SocialGamingNetwork::IsValid()) return;
  if (CloudStoragePluginCallbacks* callbacks = SocialGamingNetwork::Instance()->pluginCallbacks())
    callbacks->onConflictsSavedGames.Unsubscribe(_conflictsId);
  _conflictsId = 0;
}

void PlayerProgressCloudSync::SetReadyToSave() { _wantToSaveToCloud = SocialGamingNetwork::IsValid(); }

bool PlayerProgressCloudSync::IsBusy() const { return _playerProgressFromCloud && _playerProgressFromCloud->isBusy; }

bool PlayerProgressCloudSync::HasPlayerProgressContent() const {
  return _playerProgressFromCloud && !_playerProgressFromCloud->content.empty();
}

void PlayerProgressCloudSync::LoadFromCloud() {
  if (_playerProgressFromCloud) _playerProgressFromCloud->Load();
}

void PlayerProgressCloudSync::SavePlayerProgressToCloud() {
  if (_playerProgressFromCloud) _playerProgressFromCloud->Save();
}

void PlayerProgressCloudSync::Delete() {
  if (_playerProgressFromCloud) _playerProgressFromCloud->Delete();
}

void PlayerProgressCloudSync::SaveAndMerge() {
  if (!_playerProgressFromCloud || _playerProgressFromCloud->isBusy) return;
  // With no local progress file, neither a merge nor a save takes place, and content is kept for a
  // later call.
  if (!Files::Exists(PlayerProgressService::GetFileLocation())) return;
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr) return;
  // Loaded content takes precedence over a requested save. The request stays set through this
  // branch and is served by a later call that finds content empty.
  if (!_playerProgressFromCloud->content.empty()) {
    const std::string merged = MergeLocalWithJson(progress->ToJson(), _playerProgressFromCloud->content);
    if (!merged.empty()) {
      // The service takes the merged text before it saves, so what it saves includes the cloud's
      // levels.
      progress->SetPlayerProgressFromJson(merged);
      progress->SavePlayerProgress(true);
      _playerProgressFromCloud->Save();
    }
    // Cleared even when the merge gave nothing, so the same text is not compared again.
    _playerProgressFromCloud->content.clear();
  } else if (_wantToSaveToCloud) {
    _playerProgressFromCloud->Save();
    _wantToSaveToCloud = false;
  }
}

void PlayerProgressCloudSync::ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame) {
  if (savedGame.content.empty()) return;
  PlayerProgressService* progress = PlayerProgressService::Instance();
  if (progress == nullptr) return;
  // Accumulates across the versions: local [A] with [A, B] and then [A, C] becomes [A, B] and then
  // [A, B, C].
  std::string local = progress->ToJson();
  bool changed = false;
  std::size_t start = 0;
  while (start <= savedGame.content.size()) {
    const std::size_t end = savedGame.content.find("||", start);
    const std::string version =
        savedGame.content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string merged = MergeLocalWithJson(local, version);
    // A version that does not parse, including an empty piece after a trailing "||", gives "" and
    // is passed over.
    if (!merged.empty()) {
      local = merged;
      changed = true;
    }
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // Applied once after the loop, so the service is updated with the union of the versions rather
  // than with each step.
  if (changed) {
    progress->SetPlayerProgressFromJson(local);
    progress->SavePlayerProgress(true);
  }
  if (!SocialGamingNetwork::IsValid()) return;
  SocialGamingNetwork* network = SocialGamingNetwork::Instance();
  // The tracked game is resolved under its own name. For a copy, the tracked game is saved and the
  // copy is deleted.
  if (_playerProgressFromCloud && savedGame.name == _playerProgressFromCloud->name) {
    network->ResolveConflicts(savedGame.name, _playerProgressFromCloud->localSavePath);
  } else {
    SavePlayerProgressToCloud();
    network->DeleteSavedGame(savedGame.name);
  }
}

/*
 * Merges the drawings held by MandalaController with those in the cloud text, keeping the
 * later-created one where both have a name. The constructor registers one saved game with the
 * network's storage and subscribes to conflicts. After a load has filled that game's content,
 * SaveAndMerge folds it into the controller's dictionary and, if SetReadyToSave was called, writes
 * the file and saves to the cloud. Conflicts take their own path, merging several versions from
 * one text.
 */
#include "core/cloud/MandalaCloudSync.h"

#include "core/cloud/SocialGamingNetwork.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSerializer.h"

namespace {

// Any result but Read::None counts as readable, and only then may the caller merge what is in out.
bool ReadMandalas(const std::string& text, MandalaDictionary& out) {
  if (text.empty()) return false;
  return MandalaSerializer::FromText(text, "the cloud's drawings", out) != MandalaSerializer::Read::None;
}

}  // namespace

bool MandalaCloudSync::ResolveConflicts(MandalaDictionary& localMandalas, const MandalaDictionary& cloudMandalas) {
  bool changed = false;
  for (int i = 0; i < cloudMandalas.Count(); ++i) {
    const std::string name = cloudMandalas.GetKey(i);
    const MandalaHistoryRef cloud = cloudMandalas.GetValue(i);
    // A name without a history is skipped, so it cannot replace a local drawing.
    if (!cloud) continue;
    MandalaHistoryRef local;
    // Equal timestamps keep the local drawing: cloud 200 against local 100 replaces it, 100
    // against 100 does not.
    if (!localMandalas.TryGetValue(name, local) || !local || cloud->creationTimestamp > local->creationTimestamp) {
      localMandalas.Set(name, cloud);
      changed = true;
    }
  }
  return changed;
}

MandalaCloudSync::MandalaCloudSync() {
  // Returning early leaves _mandalaFromCloud null and _conflictsId 0, which the other methods test
  // before doing anything.
  if (!SocialGamingNetwork::IsValid()) return;
  SocialGamingNetwork* network = SocialGamingNetwork::Instance();
  if (!network->cloudStorage()) return;
  if (CloudStoragePluginCallbacks* callbacks = network->pluginCallbacks())
    _conflictsId = callbacks->onConflictsSavedGames.Subscribe([this](const std::shared_ptr<CloudSavedGame>& game) {
      if (game && game->conflict && game->name.find(MandalaSerializer::MANDALA_SAVE_FILE) != std::string::npos)
        ResolveMultipleConflictsInCloud(*game);
    });
  _mandalaFromCloud = network->cloudStorage()->AddSavedGameToDictionary(MandalaSerializer::MANDALA_SAVE_FILE);
  _mandalaFromCloud->localSavePath = MandalaSerializer::GetSavePath();
}

MandalaCloudSync::~MandalaCloudSync() { RemoveCallbacks(); }

void MandalaCloudSync::RemoveCallbacks() {
  // Ids from Multicast start at 1, so 0 means not subscribed. The handler captures this, so it has
  // to be removed before the object goes.
  if (_conflictsId == 0 || !SocialGamingNetwork::IsValid()) return;
  if (CloudStoragePluginCallbacks* callbacks = SocialGamingNetwork::Instance()->pluginCallbacks())
    callbacks->onConflictsSavedGames.Unsubscribe(_conflictsId);
  _conflictsId = 0;
}

void MandalaCloudSync::SetReadyToSave() { _wantToSaveToCloud = SocialGamingNetwork::IsValid(); }

bool MandalaCloudSync::IsBusy() const { return _mandalaFromCloud && _mandalaFromCloud->isBusy; }

bool MandalaCloudSync::HasMandalaContent() const { return _mandalaFromCloud && !_mandalaFromCloud->content.empty(); }

void MandalaCloudSync::LoadFromCloud() {
  if (_mandalaFromCloud) _mandalaFromCloud->Load();
}

void MandalaCloudSync::Delete() {
  if (_mandalaFromCloud) _mandalaFromCloud->Delete();
}

void MandalaCloudSync::SaveAndMerge() {
  if (!_mandalaFromCloud || _mandalaFromCloud->isBusy) return;
  MandalaDictionary cloud;
  if (ReadMandalas(_mandalaFromCloud->content, cloud)) ResolveConflicts(MandalaController::_savedMandalas, cloud);
  if (_wantToSaveToCloud) {
    // Comes after the merge, so the file written already holds the cloud's drawings.
    MandalaController::SaveMandalasToDisk();
    _mandalaFromCloud->Save();
    _wantToSaveToCloud = false;
  }
  // Emptied so that the next call does not merge the same text again.
  _mandalaFromCloud->content.clear();
}

void MandalaCloudSync::ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame) {
  if (savedGame.content.empty()) return;
  std::size_t start = 0;
  // Versions are separated by "||". For "a||b" the pieces start at 0 and 3; for "a||" the last
  // start equals the size and gives an empty piece, which ReadMandalas turns down.
  while (start <= savedGame.content.size()) {
    const std::size_t end = savedGame.content.find("||", start);
    MandalaDictionary version;
    if (ReadMandalas(savedGame.content.substr(start, end == std::string::npos ? std::string::npos : end - start),
                     version))
      ResolveConflicts(MandalaController::_savedMandalas, version);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  MandalaController::SaveMandalasToDisk();
  if (!SocialGamingNetwork::IsValid()) return;
  SocialGamingNetwork* network = SocialGamingNetwork::Instance();
  // A conflict on the tracked name is resolved in place. A copy under another name is deleted once
  // its drawings are merged.
  if (_mandalaFromCloud && savedGame.name == _mandalaFromCloud->name) {
    network->ResolveConflicts(savedGame.name, _mandalaFromCloud->localSavePath);
  } else {
    if (_mandalaFromCloud) _mandalaFromCloud->Save();
    network->DeleteSavedGame(savedGame.name);
  }
}

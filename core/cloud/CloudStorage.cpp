/*
 * Keeps saved games in a map by name, merges plug-in messages into it, and forwards a saved game's
 * own load, save and delete to the gaming network. A message changes the existing entry in place,
 * so code that holds the shared pointer sees the new state.
 */
#include "core/cloud/CloudStorage.h"

#include "core/cloud/SocialGamingNetwork.h"
#include "core/logging/D.h"
#include "engine/json/RecordReader.h"

std::shared_ptr<CloudSavedGame> CloudStorage::AddSavedGameToDictionary(const std::string& name) {
  // For a new name the lookup itself inserts an empty pointer, which the next line fills.
  auto& entry = cloudSaveGames[name];
  if (!entry) entry = std::make_shared<CloudSavedGame>(name);
  return entry;
}

std::shared_ptr<CloudSavedGame> CloudStorage::GetSavedGame(const std::string& name) const {
  const auto it = cloudSaveGames.find(name);
  return it == cloudSaveGames.end() ? nullptr : it->second;
}

bool CloudStorage::IsSavedGameBusy(const std::string& name) const {
  const auto entry = GetSavedGame(name);
  return entry != nullptr && entry->isBusy;
}

void CloudStorage::SetSavedGameBusy(const std::string& name, bool busy) {
  if (const auto entry = GetSavedGame(name)) entry->isBusy = busy;
}

void CloudStorage::RemoveFileInProgress(const std::string& name) { cloudSaveGames.erase(name); }

std::shared_ptr<CloudSavedGame> CloudStorage::UpdateSavedGameFromJson(const std::string& json) {
  // Read into a separate record, so a message that fails to parse leaves the stored entry as it
  // was.
  CloudSavedGame received;
  if (!engine::FromJsonOverwrite(json, received)) {
    D::Error("CloudSave", "A saved-game message could not be read");
    return nullptr;
  }
  auto entry = AddSavedGameToDictionary(received.name);
  entry->content = received.content;
  entry->conflict = received.conflict;
  entry->lastModified = received.lastModified;
  // Cleared whatever the message says, since its arrival ends the wait. localSavePath is not
  // copied, so the entry keeps its own path for a later Save.
  entry->isBusy = false;
  entry->lastErrorMessage = received.lastErrorMessage;
  return entry;
}

void CloudSavedGame::Reset() {
  conflict = false;
  isBusy = false;
  content.clear();
  lastErrorMessage.clear();
  lastModified.clear();
}

void CloudSavedGame::Load() {
  if (SocialGamingNetwork::IsValid()) SocialGamingNetwork::Instance()->LoadFromCloud(name);
}

void CloudSavedGame::Save() {
  if (!localSavePath.empty() && SocialGamingNetwork::IsValid())
    SocialGamingNetwork::Instance()->SaveToCloud(name, localSavePath);
}

void CloudSavedGame::Delete() {
  // Reset keeps the name, which the call below still needs.
  Reset();
  if (SocialGamingNetwork::IsValid()) SocialGamingNetwork::Instance()->DeleteSavedGame(name);
}

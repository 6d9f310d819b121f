#include "core/cloud/SaveGameButton.h"

#include "core/cloud/SocialGamingNetwork.h"

namespace {

// None, without the missing-service log, when there is no network or it offers no storage.
CloudStorage* Storage() {
  if (!SocialGamingNetwork::IsValid()) return nullptr;
  return SocialGamingNetwork::Instance()->cloudStorage().get();
}

}  // namespace

void SaveGameButton::LoadSavedGame() {
  if (CloudStorage* storage = Storage()) storage->LoadFromCloud(savedGame.name);
}

void SaveGameButton::Delete() {
  if (CloudStorage* storage = Storage()) storage->DeleteSavedGame(savedGame.name);
}

/*
 * Turns messages that arrive as method calls with one string argument into events other classes
 * subscribe to. A message about a single saved game goes to Raise with the event for its outcome,
 * while the two fetch messages pass their response text on as it came. SocialGamingNetwork listens
 * to the fetch events. The mandala and player progress sync classes both listen for conflicts and
 * pick out their own games by name.
 */
#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "core/cloud/CloudStorage.h"
#include "core/cloud/Multicast.h"

// Receives the cloud plug-in's messages, sent by method name to the kept global object, and raises them
// as events.
class CloudStoragePluginCallbacks : public Component {
 public:
  using SavedGameEvent = Multicast<std::shared_ptr<CloudSavedGame>>;

  Multicast<std::string> onFetchSavedGamesSuccess;
  Multicast<std::string> onFetchSavedGamesFailed;
  SavedGameEvent onLoadSavedGamesSuccess;
  SavedGameEvent onLoadSavedGamesFailed;
  SavedGameEvent onSavedGameSuccess;
  SavedGameEvent onSavedGameFailed;
  // Carries conflicts of whichever game the message names, so a subscriber has to check the name
  // and the conflict flag before acting.
  SavedGameEvent onConflictsSavedGames;
  SavedGameEvent onDeletedSavedGameSuccess;
  SavedGameEvent onDeletedSavedGameFailed;
  SavedGameEvent onResolvedConflictSavedGamesSuccess;
  SavedGameEvent onResolvedConflictSavedGamesFailed;

  void Start() override;
  void OnDestroy() override;

  // The plug-in's messages.
  void CloudSave_SavedSuccess(std::string json) { Raise(json, onSavedGameSuccess); }
  void CloudSave_SavedFailed(std::string json) { Raise(json, onSavedGameFailed); }
  void CloudSave_LoadSuccess(std::string json) { Raise(json, onLoadSavedGamesSuccess); }
  void CloudSave_LoadFailed(std::string json) { Raise(json, onLoadSavedGamesFailed); }
  // Bypasses Raise: the event carries plain text, which
  // SocialGamingNetwork::ParseFetchedSavedGames can turn into a container.
  void CloudSave_FetchSavedGamesSuccess(std::string response) { onFetchSavedGamesSuccess.Invoke(response); }
  void CloudSave_FetchSavedGamesFailed(std::string response) { onFetchSavedGamesFailed.Invoke(response); }
  void CloudSave_ConflictSavedGames(std::string json) { Raise(json, onConflictsSavedGames); }
  void CloudSave_ResolvedConflictsSuccess(std::string json) { Raise(json, onResolvedConflictSavedGamesSuccess); }
  void CloudSave_ResolvedConflictsFailed(std::string json) { Raise(json, onResolvedConflictSavedGamesFailed); }
  void CloudSave_DeletedSavedGameSuccess(std::string json) { Raise(json, onDeletedSavedGameSuccess); }
  void CloudSave_DeletedSavedGameFailed(std::string json) { Raise(json, onDeletedSavedGameFailed); }

  // Pretty JSON of a saved game as the plug-in would send it; lastModified is seconds since 1970.
  static std::string BuildPluginResponseJson(const std::string& name, double lastModified, bool hasConflicts,
                                             const std::string& content, const std::string& errorMessage,
                                             const std::string& localSavePath);

 private:
  // The calling message method chooses the event. A const reference is enough to raise it, because
  // Multicast::Invoke is const.
  void Raise(const std::string& json, const SavedGameEvent& event);
  std::shared_ptr<CloudStorage> _cloudStorage;
};

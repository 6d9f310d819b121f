/*
 * Feeds plug-in messages into the cloud storage and raises events with the updated entry, and
 * builds the JSON text of such a message. Start fetches the storage from the gaming network; until
 * then, or if the network was not valid at that moment, Raise does nothing.
 */
#include "core/cloud/CloudStoragePluginCallbacks.h"

#include <charconv>

#include "core/cloud/SocialGamingNetwork.h"
#include "engine/json/JsonNode.h"
#include "engine/json/RecordWriter.h"

void CloudStoragePluginCallbacks::Start() {
  if (SocialGamingNetwork::IsValid()) _cloudStorage = SocialGamingNetwork::Instance()->cloudStorage();
}

void CloudStoragePluginCallbacks::OnDestroy() {
  onFetchSavedGamesSuccess.Clear();
  onFetchSavedGamesFailed.Clear();
}

void CloudStoragePluginCallbacks::Raise(const std::string& json, const SavedGameEvent& event) {
  if (!_cloudStorage) return;
  auto savedGame = _cloudStorage->UpdateSavedGameFromJson(json);
  // The storage is already updated by now, so a message counts even when nobody listens.
  if (savedGame && event.HasSubscribers()) event.Invoke(savedGame);
}

std::string CloudStoragePluginCallbacks::BuildPluginResponseJson(const std::string& name, double lastModified,
                                                                 bool hasConflicts, const std::string& content,
                                                                 const std::string& errorMessage,
                                                                 const std::string& localSavePath) {
  // Decimal seconds, never exponent form.
  char buffer[64];
  // Gives the shortest digits that read back as the same number, so 1700000000.5 becomes exactly
  // that text. No terminating zero is written, which is why the string is built up to written.ptr.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, lastModified, std::chars_format::fixed);
  CloudSavedGame savedGame(name, std::string(buffer, written.ptr));
  savedGame.conflict = hasConflicts;
  savedGame.content = content;
  savedGame.lastErrorMessage = errorMessage;
  savedGame.localSavePath = localSavePath;
  return JsonNode::Parse(ToJson(savedGame)).ToString(true);
}

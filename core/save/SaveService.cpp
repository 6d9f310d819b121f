#include "core/save/SaveService.h"

#include <vector>

#include "core/levels/SceneList.h"
#include "core/progress/PlayerProgressService.h"
#include "core/save/BundleVersion.h"
#include "core/startup/BuildInfo.h"
#include "engine/content/SceneManager.h"
#include "engine/json/JsonText.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

namespace {

std::string QuotedField(const char* name, std::string_view value) {
  std::string field = "\"";
  field += name;
  field += "\": ";
  AppendJsonString(field, value);
  field += ",\n";
  return field;
}

const Scene* ActiveScene() { return SceneManager::GetActiveScene(); }

}  // namespace

SaveService* SaveService::Instance() {
  if (SaveService* service = Slot()) return service;
  D::Error(RECORD_TITLE, "Trying to access SaveService but it is yet to be initialized!");
  D::Error(RECORD_TITLE, "You probably need to add SaveService to your scene as a component!");
  return nullptr;
}

void SaveService::Awake() {
  Service::Awake();
  _logicRecorder = std::make_unique<GameLogic::LogicRecorder>(checkpointSequencer.get());
}

void SaveService::Start() { _logicRecorder->Prepare(); }

void SaveService::Update() { _logicRecorder->UpdateSaveData(); }

void SaveService::Save() {
  if (isEnabled) _logicRecorder->Save(_file);
}

// In order, stopping at the first rule that ends it:
// - switched off, no active scene, no file, or an empty one: the scene plays from its beginning;
// - not JSON, or not an object: logged once and set aside (.corrupt, which the storage layer logs too); the
//   scene plays from its beginning;
// - "BundleVersion" not a version: logged, deleted; older than the application's: deleted without a word
//   (the same or a later one goes on);
// - "TriggerData" or "NodeData" not an array: logged once, set aside;
// - a saved trigger that is no critical trigger of the scene, or an "action" that is neither "On" nor
//   "Off": the integrity error, nothing applied, the file stays;
// - otherwise the recorder replays it and the post-title scripts are not played again.
// A file that is there but cannot be read is left alone (and not written over until a read succeeds).
void SaveService::Load() {
  if (!isEnabled) return;
  const Scene* scene = ActiveScene();
  if (scene == nullptr) return;
  const std::string path = GetSaveLocationForScene(scene->path());
  _file.Load(path, [&](std::string_view text) { return Apply(text, path); });
}

engine::SavedFile::Fit SaveService::Apply(std::string_view text, const std::string& path) {
  using Fit = engine::SavedFile::Fit;
  if (text.empty()) return Fit::Whole;
  std::string error;
  const JsonNode root = JsonNode::Parse(text, &error);
  if (!error.empty() || !root.IsObject()) {
    D::Error(RECORD_TITLE, "The resume file", path, error.empty() ? "is not a JSON object" : "does not parse (" + error + ")",
             "; the level plays from its beginning");
    return Fit::None;
  }

  const std::optional<BundleVersion> saved = BundleVersion::Parse(root["BundleVersion"].AsString());
  if (!saved) {
    D::Error(RECORD_TITLE, "Found saved data with invalid bundle version format.");
    Files::Delete(path);
    return Fit::Whole;
  }
  // An application whose own version cannot be read cannot tell an older file; the file is used as it is.
  const std::optional<BundleVersion> application = BundleVersion::Parse(ApplicationInfo::bundleVersion());
  if (application && *application > *saved) {
    Files::Delete(path);
    return Fit::Whole;
  }

  const JsonNode triggers = root["TriggerData"];
  const JsonNode nodes = root["NodeData"];
  if (!triggers.IsArray() || !nodes.IsArray()) {
    D::Error(RECORD_TITLE, "The resume file", path, "lacks", !triggers.IsArray() ? "\"TriggerData\"" : "\"NodeData\"",
             "as an array; the level plays from its beginning");
    return Fit::None;
  }

  IdToJson triggerIds;
  ExtractIdToJsonDictionary(triggers, triggerIds, true);
  std::vector<GameLogic::TriggerRecording> recordings;
  if (!_logicRecorder->CheckTriggersData(triggerIds) ||
      !GameLogic::LogicRecorder::ReadTriggerRecordings(triggers, recordings)) {
    D::Error(RECORD_TITLE, "Integrity problem in triggers data. Restarting level from the beginning.");
    return Fit::Whole;
  }
  IdToJson nodeIds;
  if (!ExtractIdToJsonDictionary(nodes, nodeIds, true)) {
    D::Error(RECORD_TITLE, "Integrity problem in nodes data. Restarting level from the beginning.");
    return Fit::Whole;
  }

  _logicRecorder->Load(root["CheckpointData"].AsString(), triggers, nodes);
  needsToPlayPostTitleSequence = false;
  return Fit::Whole;
}

void SaveService::PublishTrigger(GameLogic::BaseTrigger* trigger, GameLogic::TriggerAction action) {
  _logicRecorder->PublishTrigger(trigger, action);
}

void SaveService::PublishTrigger(const std::string& id, GameLogic::TriggerAction action) {
  _logicRecorder->PublishTrigger(id, action);
}

void SaveService::PublishNode(GameLogic::TaskNode* node) { _logicRecorder->PublishNode(node); }

void SaveService::PublishNode(const std::string& id) { _logicRecorder->PublishNode(id); }

std::string SaveService::GetSaveLocationForScene(std::string_view scenePath, std::string_view filePrefix) {
  std::string file(filePrefix);
  file += '_';
  for (const char c : scenePath) file += (c == '/' || c == '\\') ? '_' : c;
  file += ".json";
  return (DataRoot::persistentDataPath() / file).string();
}

void SaveService::DeleteFileFromDisk(std::string_view fileTitle) {
  if (const Scene* scene = ActiveScene()) Files::Delete(GetSaveLocationForScene(scene->path(), fileTitle));
}

void SaveService::RemoveSaveDataForScene(std::string_view scenePath) { Files::Delete(GetSaveLocationForScene(scenePath)); }

void SaveService::RemoveSaveDataForSceneList(const SceneList& sceneList) {
  for (const std::string& scene : sceneList.scenes) RemoveSaveDataForScene(scene);
}

void SaveService::DeleteAllPersistentData() {
  // The reset writes the emptied progress first, so a failed removal below still leaves no progress.
  if (PlayerProgressService* progress = PlayerProgressService::Instance()) progress->Reset(false);
  for (const std::filesystem::path& file : Files::ListFiles(DataRoot::persistentDataPath()))
    if (!Files::Delete(file) && Files::Exists(file))
      D::Error("Save", "Could not remove", file.string(), "; the other files still go");
}

std::string SaveService::JsonVersionField() { return QuotedField("BundleVersion", ApplicationInfo::bundleVersion()); }

std::string SaveService::JsonSceneIdentifier() {
  const Scene* scene = ActiveScene();
  return QuotedField("Scene", scene != nullptr ? scene->name() : std::string());
}

bool SaveService::ExtractIdToJsonDictionary(const JsonNode& records, IdToJson& idToJson, bool allowDuplicates) const {
  idToJson.Clear();
  for (std::size_t i = 0; i < records.Count(); ++i) {
    const JsonNode record = records[i];
    const std::string id = record["id"].AsString();
    if (!allowDuplicates) {
      if (const std::string* first = idToJson.Find(id)) {
        D::Error(RECORD_TITLE, "Duplicate unique id detected 1st ", record.ToString(), " second ", *first, this);
        idToJson.Clear();
        return false;
      }
    }
    idToJson.Set(id, record.ToString());
  }
  return true;
}

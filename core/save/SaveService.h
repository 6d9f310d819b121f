#pragma once

#include <boost/describe.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "core/save/IdToJson.h"
#include "core/services/Service.h"
#include "engine/json/JsonNode.h"
#include "engine/storage/SavedFile.h"
#include "logic/checkpoints/CheckpointSequencer.h"
#include "logic/checkpoints/LogicRecorder.h"
#include "logic/triggers/TriggerAction.h"

class SceneList;

namespace GameLogic {
class BaseTrigger;
class TaskNode;
}  // namespace GameLogic

// The scene's owner of its resume file. It keeps the scene's logic recorder, forwards to it what triggers
// and task nodes publish, lets it take its safe copy every frame, has it write the file when asked, and on
// the scene's first frame reads the file and, when it is sound, has the recorder replay it. It also names
// and deletes the resume files for the game flow and the player's progress.
class SaveService : public Service<SaveService> {
 public:
  static constexpr const char* RECORD_TITLE = GameLogic::LogicRecorder::RECORD_TITLE;

  Ref<GameLogic::CheckpointSequencer> checkpointSequencer;  // the scene's checkpoint graph; may be none
  bool isEnabled = true;  // false: the file is neither read nor written; recording goes on

  // Whether the game flow plays the scene's post-title scripts: set on every scene's first frame and cleared
  // when a resume is applied. Kept for the run rather than per service, because the flow reads it in scenes
  // that hold no save service (the front end).
  static inline bool needsToPlayPostTitleSequence = true;

  // The service, or none after the two "SaveResume" errors that say how to add it.
  static SaveService* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;

  // Writes the resume file when enabled and the recorder holds a safe copy.
  void Save();
  // Reads, checks and applies the active scene's resume file; see the rules in SaveService.cpp.
  void Load();

  // Virtual so tests can watch what triggers and nodes report.
  virtual void PublishTrigger(GameLogic::BaseTrigger* trigger, GameLogic::TriggerAction action);
  virtual void PublishTrigger(const std::string& id, GameLogic::TriggerAction action);
  virtual void PublishNode(GameLogic::TaskNode* node);
  virtual void PublishNode(const std::string& id);

  // The persistent data folder joined with prefix + "_" + the scene path with every directory separator
  // turned into "_" + ".json", so a scene path can never reach outside that folder.
  static std::string GetSaveLocationForScene(std::string_view scenePath, std::string_view filePrefix = RECORD_TITLE);
  // Deletes the active scene's file of that prefix when it exists.
  static void DeleteFileFromDisk(std::string_view fileTitle);
  static void RemoveSaveDataForScene(std::string_view scenePath);
  static void RemoveSaveDataForSceneList(const SceneList& sceneList);
  // Resets the player's progress, then removes every regular file directly in the persistent data folder
  // (subfolders and what they hold stay). A file that cannot be removed is logged and the rest still go.
  static void DeleteAllPersistentData();

  // The second and third lines of the resume text.
  static std::string JsonVersionField();
  static std::string JsonSceneIdentifier();

  // Maps each record's "id" to its JSON text, in order. Without duplicates allowed, a second record of an
  // id is logged and the map is emptied (false); with them, the later record replaces the earlier.
  bool ExtractIdToJsonDictionary(const JsonNode& records, IdToJson& idToJson, bool allowDuplicates) const;

  GameLogic::LogicRecorder& logicRecorder() { return *_logicRecorder; }

 private:
  // What Load makes of the file's text; None has the file set aside.
  engine::SavedFile::Fit Apply(std::string_view text, const std::string& path);

  std::unique_ptr<GameLogic::LogicRecorder> _logicRecorder = std::make_unique<GameLogic::LogicRecorder>(nullptr);
  engine::SavedFile _file;
};

BOOST_DESCRIBE_STRUCT(SaveService, (), (checkpointSequencer, isEnabled))

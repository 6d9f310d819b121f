/*
 * Checks how SaveService loads and saves a scene's resume file and what each kind of bad file
 * leads to. The fixture builds one lever, its script and a checkpoint that slides a mover, so an
 * applied resume shows in four places at once. A test usually writes a file, runs a frame, calls
 * Load and asks Applied(). For saving, the lever is triggered, the recorder moves its scratch
 * history into the safe copy at the checkpoint, and Save writes that copy. Resume data in the
 * scene, the shared trace and the static post-title mark must be put back between cases.
 */
#include "core/save/SaveService.h"

#include <filesystem>
#include <utility>

#include "core/flow/GameFlowService.h"
#include "core/save/BundleVersion.h"
#include "core/startup/SceneStart.h"
#include "logic/checkpoints/ResumeTestSupport.h"

namespace checkpoint_test {
namespace {

namespace fs = std::filesystem;

// One entry of the trigger list. The action is put into the text as it stands, so a test can also
// pass words the loader must refuse.
struct Record {
  std::string id;
  std::string action;  // empty for a node record
};

// A resume text in the writer's layout, from its parts.
std::string ResumeText(const std::string& version, const std::string& checkpoint, const std::vector<Record>& triggers,
                       const std::vector<std::string>& nodes) {
  // The layout has a comma before each closing brace, as in { "path": "p","id": "open", }, and
  // strict JSON forbids that. The loader must accept it, so these texts cannot be checked with a
  // strict parser.
  std::string text = "{\"BundleVersion\": \"" + version + "\",\n\"Scene\": \"TestScene\",\n\"CheckpointData\": \"" +
                     checkpoint + "\",\n\"TriggerData\": [ ";
  for (std::size_t i = 0; i < triggers.size(); ++i)
    text += "{ \"path\": \"p\",\"id\": \"" + triggers[i].id + "\",\"action\": \"" + triggers[i].action + "\", }" +
            (i + 1 < triggers.size() ? ",\n" : "");
  text += "],\n\"NodeData\": [ ";
  for (std::size_t i = 0; i < nodes.size(); ++i)
    text += "{ \"path\": \"p\",\"id\": \"" + nodes[i] + "\", }" + (i + 1 < nodes.size() ? ",\n" : "");
  return text + "],\n}";
}

// The lever opens the way; its checkpoint slides the slider two units.
class SaveServiceTest : public MoverFixture {
 protected:
  // The order matters: the level is built before anything is added to it, and the checkpoint needs
  // both the lever and the slider.
  void SetUp() override {
    MoverFixture::SetUp();
    resume.Build();
    slider = checkpoints.Slider();
    lever = resume.AddScriptedTrigger("lever", {"open"});
    checkpoint = resume.AddCheckpoint("first", {lever});
    checkpoint->draggerDisplacements.push_back({slider, 2.0f});
  }
  std::string Sound(const std::string& version = "1.4.2") const {
    return ResumeText(version, "first", {{"lever", "On"}}, {"lever-on", "open"});
  }
  // What a load applied: the trigger forced, the script replayed in fast-forward, the checkpoint run, the
  // post-title mark cleared.
  bool Applied() const {
    // Looks at all four effects together. Either every one is there or none is; a mix, such as a
    // forced lever with the slider still at 0, fails the test through the check below, whatever
    // the caller expected.
    const bool applied = lever->triggered() && logic_test::g_trace == std::vector<std::string>{"open (fast)"} &&
                         slider->motionInfo.CurrentDisplacement == 2.0f && !SaveService::needsToPlayPostTitleSequence;
    const bool untouched = !lever->triggered() && logic_test::g_trace.empty() &&
                           slider->motionInfo.CurrentDisplacement == 0.0f && SaveService::needsToPlayPostTitleSequence;
    EXPECT_TRUE(applied || untouched) << "partly applied";
    return applied;
  }
  // Back to the level's beginning between cases.
  void Reset() {
    // Forced without playing its nodes, so that putting the lever back does not run the script.
    lever->ForceTriggerWithoutPlayingNodes(TriggerAction::Off);
    slider->translator.SetDisplacement(0.0f);
    logic_test::g_trace.clear();
    SaveService::needsToPlayPostTitleSequence = true;
  }
  // The lever reached its checkpoint and the safe copy holds it.
  void ReachCheckpoint() {
    // One frame before the lever, so the scene has started, and one after it, so the checkpoint is
    // reached and the recorder fills its safe copy.
    Frame();
    lever->ForceOnAction();
    Frame();
    ASSERT_TRUE(recorder().HasSomethingToSave());
  }
  bool CorruptCopyExists() const { return fs::exists(ResumeFile().string() + ".corrupt"); }
  Trigger* AddScriptedTrigger(const std::string& id, const std::vector<std::string>& steps) {
    return resume.AddScriptedTrigger(id, steps);
  }
  CheckpointNode* AddCheckpoint(const std::string& id, const std::vector<Trigger*>& triggers) {
    return resume.AddCheckpoint(id, triggers);
  }
  LogicRecorder& recorder() { return resume.recorder(); }
  static std::vector<std::string> TriggerIds(const std::vector<TriggerRecording>& history) {
    return ResumeLevel::TriggerIds(history);
  }
  fs::path ResumeFile() const { return resume.ResumeFile(); }
  static std::vector<std::string> FilesIn(const fs::path& folder) { return ResumeLevel::FilesIn(folder); }

  CheckpointLevel checkpoints{world};
  // Built from the member above, and the references after it point into these two. Members are
  // initialised in the order they are declared, so this order must stay.
  ResumeLevel resume{checkpoints};
  SaveService*& save = checkpoints.save;
  TempDataRoot& dataRoot = resume.dataRoot;
  PlayerProgressService*& progress = resume.progress;
  Mover* slider = nullptr;
  Trigger* lever = nullptr;
  CheckpointNode* checkpoint = nullptr;
};

TEST(BundleVersion, TwoToFourNumbersCompareFromTheLeftAndAMissingPartIsSmallest) {
  // Two to four parts made of digits and nothing else: signs, spaces, letters and empty parts are
  // refused, and so is the last text, whose number is too large for 32 bits.
  for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.-2", "1.+2", " 1.2", "1.2 ", "1.99999999999"})
    EXPECT_FALSE(BundleVersion::Parse(bad)) << '"' << bad << '"';
  auto v = [](const char* text) { return *BundleVersion::Parse(text); };
  EXPECT_LT(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
  // Parts compare as numbers: as text, "1.10" would come before "1.9".
  EXPECT_LT(v("1.9"), v("1.10"));
  EXPECT_LT(v("1.4.2"), v("2.0"));
  EXPECT_EQ(v("01.4.2"), v("1.4.2"));
}

TEST_F(SaveServiceTest, TheFilesVersionDecidesWhetherItIsLoadedDeletedOrRefused) {
  struct Case {
    const char* version;  // the application's is 1.4.2
    bool loaded;
    bool kept;
    std::size_t errors;
  };
  // The three outcomes: equal or newer loads and stays; older is deleted without an error; one
  // that does not parse is deleted with an error. "1.4" is older than 1.4.2 because of its missing
  // part, while "1" has too few parts to be a version at all.
  const Case cases[] = {
      {"1.4.2", true, true, 0},  {"1.4.2.0", true, true, 0}, {"1.10", true, true, 0},
      {"2.0.0.1", true, true, 0}, {"1.4.1", false, false, 0}, {"1.4", false, false, 0},
      {"0.9.9.9", false, false, 0}, {"1", false, false, 1},   {"1.4.2.0.0", false, false, 1},
      {"one.two", false, false, 1}, {"", false, false, 1},
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Reset();
    WriteFile(ResumeFile(), Sound(c.version));
    LogCapture capture;
    save->Load();
    EXPECT_EQ(Applied(), c.loaded);
    EXPECT_EQ(fs::exists(ResumeFile()), c.kept);
    EXPECT_EQ(capture.Count(LogLevel::Error), c.errors) << capture.Dump();
    // The same count as the line before, so no other error hides among them.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Found saved data with invalid bundle version format."), c.errors);
  }
}

TEST_F(SaveServiceTest, AFileThatIsNotAResumeTextIsSetAsideWithOneErrorAndTheLevelPlaysFromItsBeginning) {
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"BundleVersion\": \"1.4.2\",\n\"TriggerData\": [ "},
      {"not an object", "[1, 2]"},
      {"no trigger array", R"({"BundleVersion": "1.4.2", "CheckpointData": "first", "NodeData": []})"},
      {"trigger data not an array", R"({"BundleVersion": "1.4.2", "TriggerData": {}, "NodeData": []})"},
      {"node data not an array", R"({"BundleVersion": "1.4.2", "TriggerData": [], "NodeData": "lever-on"})"},
  };
  Frame();
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    Reset();
    WriteFile(ResumeFile(), text);
    LogCapture capture;
    save->Load();
    EXPECT_FALSE(Applied());
    EXPECT_EQ(capture.Count(LogLevel::Error, "SaveResume The resume file"), 1u) << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Error, "Set aside"), 1u) << capture.Dump();  // the storage layer's note
    // One error from the service and one from the storage layer, and nothing else.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();
    EXPECT_FALSE(fs::exists(ResumeFile()));
    ASSERT_TRUE(CorruptCopyExists());  // never deleted unseen
    EXPECT_EQ(ReadFile(ResumeFile().string() + ".corrupt"), text);
    // Removed so that the next case cannot pass on this one's copy.
    fs::remove(ResumeFile().string() + ".corrupt");
  }
}

TEST_F(SaveServiceTest, TriggerDataTheSceneCannotReplayIsAnIntegrityErrorThatAppliesNothingAndKeepsTheFile) {
  struct Case {
    const char* name;
    std::vector<Record> triggers;
    const char* reason;
  };
  // In the first two cases a sound lever record comes before the bad one. The lever must still
  // stay untouched, so the whole list has to be checked before the first trigger is forced.
  const Case cases[] = {
      {"unknown trigger", {{"lever", "On"}, {"ghost", "On"}},
       "Critical trigger doesn't exist in scene but it was saved before: ghost"},
      {"action neither On nor Off", {{"lever", "On"}, {"lever", "Maybe"}}, "has the action \"Maybe\""},
      {"action missing", {{"lever", ""}}, "neither On nor Off"},
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const std::string text = ResumeText("1.4.2", "first", c.triggers, {"lever-on", "open"});
    WriteFile(ResumeFile(), text);
    LogCapture capture;
    save->Load();
    EXPECT_FALSE(Applied());
    EXPECT_EQ(capture.Count(LogLevel::Error, c.reason), 1u) << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Error, "Integrity problem in triggers data. Restarting level from the beginning."), 1u)
        << capture.Dump();
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();
    // The text itself is well formed and just does not fit this scene, so it is neither deleted
    // nor set aside.
    EXPECT_EQ(ReadFile(ResumeFile()), text);
    EXPECT_FALSE(CorruptCopyExists());
  }
}

TEST_F(SaveServiceTest, EmptyTriggerDataPassesAndTheNodesAndCheckpointStillReplay) {
  Frame();
  WriteFile(ResumeFile(), ResumeText("1.4.2", "first", {}, {"lever-on", "open"}));
  save->Load();
  // Without a trigger record the lever stays off, although the script it would have started is
  // replayed from the node list.
  EXPECT_FALSE(lever->triggered());
  EXPECT_EQ(logic_test::g_trace, std::vector<std::string>{"open (fast)"});
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 2.0f);
  EXPECT_FALSE(SaveService::needsToPlayPostTitleSequence);
}

TEST_F(SaveServiceTest, DuplicateIdsDoNotStopALoadAndEveryRecordIsReplayed) {
  Frame();
  WriteFile(ResumeFile(), ResumeText("1.4.2", "first", {{"lever", "On"}, {"lever", "Off"}}, {"open", "open"}));
  LogCapture capture;
  save->Load();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  EXPECT_FALSE(lever->triggered());  // forced on, then off
  EXPECT_EQ(logic_test::g_trace, (std::vector<std::string>{"open (fast)", "open (fast)"}));
  // The replay is recorded again record by record, so the scratch history holds both entries, in
  // the file's order.
  const std::vector<TriggerRecording>& replayed = recorder().scratchTriggerHistory();
  ASSERT_EQ(replayed.size(), 2u);
  EXPECT_EQ(replayed[1].action, TriggerAction::Off);
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 2.0f);
}

TEST_F(SaveServiceTest, TheIdMapKeepsTheLaterDuplicateOrRefusesItWhenDuplicatesAreNotAllowed) {
  const JsonNode records = JsonNode::Parse(R"([{"id": "a", "n": 1}, {"id": "b"}, {"id": "a", "n": 2}])");
  IdToJson map;
  EXPECT_TRUE(save->ExtractIdToJsonDictionary(records, map, true));
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.entries()[0].first, "a");  // in its first place, with the later text
  // The entry is the record written out again in compact form, without the spaces of the source
  // text.
  EXPECT_EQ(map.entries()[0].second, R"({"id":"a","n":2})");

  LogCapture capture;
  EXPECT_FALSE(save->ExtractIdToJsonDictionary(records, map, false));
  // The map still held two entries from the call above; a refusal leaves it empty and not half
  // filled.
  EXPECT_TRUE(map.empty());
  // The message names the later record first: n is 2 in the first place and 1 in the second.
  EXPECT_EQ(capture.Count(LogLevel::Error, R"(Duplicate unique id detected 1st  {"id":"a","n":2}  second  {"id":"a","n":1})"),
            1u)
      << capture.Dump();
}

TEST_F(SaveServiceTest, SwitchedOffTheServiceNeitherReadsNorWritesButTheRecorderStillRecords) {
  save->isEnabled = false;
  WriteFile(ResumeFile(), Sound());
  Frame();
  save->Load();
  EXPECT_FALSE(Applied());
  lever->ForceOnAction();
  Frame();
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), std::vector<std::string>{"lever"});
  // Taken away so that a file written by Save could not be missed.
  fs::remove(ResumeFile());
  save->Save();
  EXPECT_FALSE(fs::exists(ResumeFile()));
}

TEST_F(SaveServiceTest, ASaveWritesTheSafeCopyWholeAndNothingBeforeACheckpoint) {
  Frame();
  WriteFile(ResumeFile(), "an older file");
  save->Save();  // nothing reached yet: the file on disk stays as it is
  EXPECT_EQ(ReadFile(ResumeFile()), "an older file");

  ReachCheckpoint();
  save->Save();
  // What lands on disk is exactly the recorder's text, with nothing added by the service.
  EXPECT_EQ(ReadFile(ResumeFile()), recorder().BuildJson());
  // Written aside and renamed over the old: no temporary file is left beside it.
  EXPECT_EQ(FilesIn(DataRoot::persistentDataPath()), std::vector<std::string>{ResumeFile().filename().string()});

  // And what was written loads back to the same ids, actions and checkpoint.
  Reset();
  save->Load();
  EXPECT_TRUE(Applied());
}

TEST_F(SaveServiceTest, AFileThatCannotBeReadIsLeftAloneAndKeptBesideTheNextSave) {
  Frame();
  WriteFile(ResumeFile(), Sound());
  {
    // Covers the load alone. The checks and the save after it need to open files.
    NoFreeFileDescriptors starved;
    save->Load();
  }
  EXPECT_FALSE(Applied());
  EXPECT_EQ(ReadFile(ResumeFile()), Sound());
  EXPECT_FALSE(CorruptCopyExists());

  ReachCheckpoint();
  save->Save();
  EXPECT_EQ(ReadFile(ResumeFile()), recorder().BuildJson());
  // The save replaces a file that nobody has read yet, so the old bytes are kept beside it first.
  EXPECT_EQ(ReadFile(ResumeFile().string() + ".corrupt"), Sound());
}

TEST_F(SaveServiceTest, TheScenesFirstFrameAppliesTheResumeAndFocusLossOrQuittingWritesIt) {
  // A second trigger and checkpoint, because the resume has already used the first pair and a new
  // safe copy needs a checkpoint still to be reached.
  Trigger* plate = AddScriptedTrigger("plate", {"lower"});
  AddCheckpoint("second", {plate});
  WriteFile(ResumeFile(), Sound());
  Make("SceneStart")->AddComponent<SceneStart>();
  Frame();
  EXPECT_TRUE(Applied());  // the scene belongs to no level: the mark was set, then cleared by the resume

  // The replay stands in the scratch until the next checkpoint: the file on disk stays as it was.
  runtime().SendApplicationFocus(false);
  EXPECT_EQ(ReadFile(ResumeFile()), Sound());

  plate->ForceOnAction();
  Frame();
  // Gaining focus writes nothing, even now that there is something new to save.
  runtime().SendApplicationFocus(true);
  EXPECT_EQ(ReadFile(ResumeFile()), Sound());
  runtime().SendApplicationFocus(false);
  EXPECT_EQ(ReadFile(ResumeFile()), recorder().BuildJson());
  // The lever came from the replay and the plate from play: the safe copy holds both, so a later
  // resume does not lose what an earlier one brought back.
  EXPECT_EQ(TriggerIds(recorder().safeTriggerHistory()), (std::vector<std::string>{"lever", "plate"}));
  // Removed so that the file found after quitting must have been written by quitting.
  fs::remove(ResumeFile());
  runtime().SendApplicationQuit();
  EXPECT_TRUE(fs::exists(ResumeFile()));
}

TEST_F(SaveServiceTest, QuittingTheLevelWritesTheResumeFile) {
  auto* flow = Make("Flow")->AddComponent<GameFlowService>();
  flow->enableStartSequence = false;
  ReachCheckpoint();
  LogCapture capture;  // this test's content has no front end to load
  flow->QuitCurrentScene();
  EXPECT_EQ(ReadFile(ResumeFile()), recorder().BuildJson());
}

TEST_F(SaveServiceTest, ResumeFilesAreNamedAfterTheScenePathInsideThePersistentFolder) {
  const fs::path folder = DataRoot::persistentDataPath();
  EXPECT_EQ(fs::path(SaveService::GetSaveLocationForScene("a/b/c")), folder / "SaveResume_a_b_c.json");
  EXPECT_EQ(fs::path(SaveService::GetSaveLocationForScene("a\\b")), folder / "SaveResume_a_b.json");
  // The dots stay but the separators become underscores, so the result is one file name and cannot
  // climb out of the folder.
  EXPECT_EQ(fs::path(SaveService::GetSaveLocationForScene("../../x")), folder / "SaveResume_.._.._x.json");
  // The second argument replaces the SaveResume prefix.
  EXPECT_EQ(fs::path(SaveService::GetSaveLocationForScene("Scenes/L", "Other")), folder / "Other_Scenes_L.json");

  WriteFile(SaveService::GetSaveLocationForScene("Scenes/L"), "{}");
  SaveService::RemoveSaveDataForScene("Scenes/L");
  SaveService::RemoveSaveDataForScene("Scenes/Never");  // nothing there: nothing to do
  EXPECT_TRUE(FilesIn(folder).empty());
}

TEST_F(SaveServiceTest, DeletingAllPersistentDataRemovesOnlyTheFilesDirectlyInThePersistentFolder) {
  const fs::path folder = DataRoot::persistentDataPath();
  const fs::path outside = dataRoot.path() / "outside.json";
  WriteFile(outside, "kept");
  progress->completedLevels = {"Level1"};
  // Puts a progress file into the folder, so the deletion has one to remove.
  progress->SavePlayerProgress(false);
  WriteFile(folder / "SaveResume_Scenes_L.json", "{}");
  WriteFile(folder / "mandala_history.json", "[]");
  fs::create_directories(folder / "Album");
  WriteFile(folder / "Album" / "inner.json", "kept");
  // One link to a folder and one to a file. The folder link is treated like a folder and left in
  // place; the file link is removed as an entry while its target stays.
  fs::create_directory_symlink(folder / "Album", folder / "AlbumLink");
  fs::create_symlink(outside, folder / "link.json");

  SaveService::DeleteAllPersistentData();
  EXPECT_TRUE(progress->completedLevels.empty());  // the progress is reset before its file goes
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Album", "AlbumLink"}));
  EXPECT_EQ(ReadFile(folder / "Album" / "inner.json"), "kept");
  EXPECT_EQ(ReadFile(outside), "kept");  // a link's target is never reached through it
}

// Uses no fixture, so no scene has added the service when it is asked for.
TEST(SaveServiceInstance, AMissingServiceSaysHowToAddItAndYieldsNone) {
  LogCapture capture;
  EXPECT_EQ(SaveService::Instance(), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error, "SaveResume Trying to access SaveService but it is yet to be initialized!"), 1u)
      << capture.Dump();
  EXPECT_EQ(capture.Count(LogLevel::Error, "SaveResume You probably need to add SaveService to your scene as a component!"),
            1u)
      << capture.Dump();
}

}  // namespace
}  // namespace checkpoint_test

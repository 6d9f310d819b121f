/*
 * Checks how level progress is changed, written to the persistent folder, read back at start and
 * flushed to the cloud. The fixture supplies the level map through a game-flow service, and a test
 * creates the progress service itself once its files, sign-in or faults are in place. Completing a
 * level saves and flushes; losing focus saves to disk alone. Flush answers come through callbacks
 * on a later frame, so tests run a frame before they read them. The damaged-file tests follow one
 * pattern: write a file, start the service, look at what survived, save, and look at the files
 * again.
 */
#include <boost/json/parse.hpp>
#include <filesystem>
#include <optional>

#include "core/cloud/SocialAchievements.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/flow/FlowTestSupport.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/json/JsonText.h"
#include "platform/services/cloud/ProfileService.h"
#include "support/CloudSession.h"

namespace flow_test {
namespace {

// A network that has signed in, so achievements are reported.
class SignedInProvider : public GamingNetworkProvider {
 public:
  void Init(const std::string&) override { initialized = true; }
  // Answers at once and within the call, so no frame is needed before the network counts as signed
  // in.
  void Authenticate() override { OnAuthenticated.Invoke(true); }
  bool IsAuthenticated() override { return true; }
  bool CanSaveToCloud() override { return false; }
  void SignOut() override {}
};

class PlayerProgressTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The reports are static and would otherwise carry over from the test before.
    SocialAchievements::ClearReports();
    Make("Flow")->AddComponent<GameFlowService>()->levelMap = Map();
  }
  // Not called from SetUp, because the service reads its files as it is created: whatever a test
  // wants loaded must be on disk first. A test that wants a second service destroys the first or
  // renews the world before calling this again.
  PlayerProgressService* AddService() {
    GameObject* global = Make("GlobalComponents");
    global->AddComponent<CloudStoragePluginCallbacks>();
    network = global->AddComponent<SocialGamingNetwork>();
    return global->AddComponent<PlayerProgressService>();
  }
  std::string ProgressFile() const { return PersistentFile("PLAYER_PROGRESS.json"); }
  // With false, the adapter is merely marked as signed in and no profile service is set up, which
  // gives the state where a flush has nobody to send it.
  void SignIn(bool withProfileService = true) {
    if (withProfileService)
      ASSERT_TRUE(SignInToCloud(kPlayer));
    else
      QuarnAdapter::Instance().isSignedIn = true;
  }
  // The cloud file as the library keeps it, once the frame has delivered the flush; "" when none was sent.
  std::string Flushed() {
    Frame();
    const auto file = QuarnLibrary::RemoteProfilePath(kPlayer);
    return std::filesystem::exists(file) ? ReadFile(file) : "";
  }
  static constexpr const char* kPlayer = "progress-player";

  SocialGamingNetwork* network = nullptr;
};

TEST_F(PlayerProgressTest, CompletingAMainLevelUnlocksExactlyTheNextOne) {
  PlayerProgressService* progress = AddService();
  progress->StartLevel(*List("Level1"));
  progress->IncrementCurrentCheckpoint(2);
  progress->CompleteLevel(*List("Level1"));
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->unlockedLevels, std::vector<std::string>{"Level2"});
  EXPECT_EQ(progress->lastUnlockedLevel, "Level2");
  EXPECT_EQ(progress->lastCompletedLevel, "Level1");
  EXPECT_TRUE(progress->currentLevel.empty());
  EXPECT_TRUE(progress->levelsInProgress.empty());
  EXPECT_EQ(progress->currentCheckpoint(), 1);

  // The last main level unlocks nothing, the first time or again.
  for (int time = 0; time < 2; ++time) {
    // The second pass completes a level that is already in the list, which must neither add it
    // twice nor change what is unlocked.
    progress->CompleteLevel(*List("Level2"));
    EXPECT_EQ(progress->unlockedLevels, std::vector<std::string>{"Level2"});
    EXPECT_EQ(progress->completedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  }
}

TEST_F(PlayerProgressTest, AchievementsAreReportedForMainLevelsOnlyOnceSignedIn) {
  PlayerProgressService* progress = AddService();
  progress->CompleteLevel(*List("Level1"));
  EXPECT_TRUE(SocialAchievements::reports().empty());  // the dummy network never signs in

  // The provider changes hands here; the network owns it from now on.
  network->InstallProvider(std::make_unique<SignedInProvider>());
  progress->CompleteLevel(*List("Level1"));  // again: re-reports
  // One report, not two: the completion made before signing in was not kept back and sent later.
  ASSERT_EQ(SocialAchievements::reports().size(), 1u);
  EXPECT_EQ(SocialAchievements::reports()[0].achievementId, "ACH_LEVEL1");
  EXPECT_EQ(SocialAchievements::reports()[0].progress, 100.0);

  // An additional level is recorded as completed, but it brings no report and unlocks nothing.
  progress->CompleteLevel(*List("Special"));
  EXPECT_EQ(SocialAchievements::reports().size(), 1u);
  EXPECT_EQ(progress->completedLevels, (std::vector<std::string>{"Level1", "Special"}));
  EXPECT_EQ(progress->unlockedLevels, std::vector<std::string>{"Level2"});
}

TEST_F(PlayerProgressTest, ALevelNamedLikeTheEndingSceneIsOnlyNoted) {
  PlayerProgressService* progress = AddService();
  Map()->endingScene = "Level2";
  // Set by hand so that the empty value below shows that completing cleared it.
  progress->currentLevel = "Level2";
  progress->CompleteLevel(*List("Level2"));
  EXPECT_EQ(progress->lastCompletedLevel, "Level2");
  EXPECT_TRUE(progress->currentLevel.empty());
  EXPECT_TRUE(progress->completedLevels.empty());
  // This path ends before the save, so the completion lives in memory alone.
  EXPECT_FALSE(PersistentFileExists("PLAYER_PROGRESS.json"));
}

TEST_F(PlayerProgressTest, StartingALevelReplacesItsRecordAndDeletesItsResumeFiles) {
  PlayerProgressService* progress = AddService();
  const std::string resume = SaveService::GetSaveLocationForScene("Scenes/Level1_2");
  EXPECT_EQ(std::filesystem::path(resume).filename(), "SaveResume_Scenes_Level1_2.json");
  // The resume file belongs to the level's second scene, so its removal shows that starting a
  // level reaches beyond the first one.
  WriteFile(resume, "{}");
  progress->StartLevel(*List("Level1"));
  progress->SetCurrentCheckpoint(4);
  // Checkpoint and scene progress are moved on here, so the second start has something to throw
  // away.
  progress->CompleteScene(*List("Level1"), 0);
  progress->StartLevel(*List("Level1"));
  // Still one record: the second start replaces the first one's entry instead of adding another
  // with the same name.
  ASSERT_EQ(progress->levelsInProgress.size(), 1u);
  EXPECT_EQ(progress->levelsInProgress[0].currentSceneIndex, 0);
  EXPECT_EQ(progress->levelsInProgress[0].currentCheckpoint, 1);
  EXPECT_EQ(progress->currentCheckpoint(), 1);
  EXPECT_EQ(progress->currentLevel, "Level1");
  EXPECT_FALSE(std::filesystem::exists(resume));
  EXPECT_FALSE(PersistentFileExists("PLAYER_PROGRESS.json"));  // nothing written yet
}

TEST_F(PlayerProgressTest, UnlockingAnUnlockedLevelChangesNothing) {
  PlayerProgressService* progress = AddService();
  progress->UnlockLevel(*List("Level1"));
  progress->UnlockLevel(*List("Level2"));
  progress->UnlockLevel(*List("Level1"));
  // The last call named Level1, yet the value stays Level2: a level already in the list returns
  // before anything is noted.
  EXPECT_EQ(progress->lastUnlockedLevel, "Level2");
  EXPECT_EQ(progress->unlockedLevels, (std::vector<std::string>{"Level1", "Level2"}));
}

TEST_F(PlayerProgressTest, LosingFocusWritesTheFilesWithoutTheCloudAndCompletingFlushes) {
  SignIn();
  PlayerProgressService* progress = AddService();
  // The counter's key is built from level and chunk, so "Level1" and "A" end as
  // NumTimesChunkHasBeenCompleted_Level1_A in the counters file.
  progress->SetNumTimesChunkHasBeenCompleted("Level1", "A", 3);
  // Gaining focus arrives through the same message as losing it and must write nothing.
  runtime().SendApplicationFocus(true);
  EXPECT_FALSE(PersistentFileExists("PLAYER_PROGRESS.json"));
  runtime().SendApplicationFocus(false);
  EXPECT_TRUE(PersistentFileExists("PLAYER_PROGRESS.json"));
  // The history file is written even when it has no entries, as two empty lists.
  EXPECT_EQ(PersistentFile("mandala_history.json"), R"({"_keys":[],"_values":[]})");
  EXPECT_NE(PersistentFile("BriselRepeatedCompletionData.json").find("NumTimesChunkHasBeenCompleted_Level1_A"),
            std::string::npos);
  EXPECT_TRUE(Flushed().empty());

  progress->CompleteLevel(*List("Level1"));
  EXPECT_EQ(
      Flushed(), R"({"fileVersion":1,"progressJson":")" + [&] {
        std::string escaped;
        // The progress travels as a string inside another JSON text, so each quote in it gets a
        // backslash: {"a":1} becomes {\"a\":1}. Escaping quotes alone is enough for these level
        // names; a backslash or a control character in the progress would need more.
        for (char c : ProgressFile()) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        return escaped;
      }() + R"(","mandalaJson":""})");
}

TEST_F(PlayerProgressTest, ResetWritesEmptyProgressAndKeepsTheCheckpoint) {
  PlayerProgressService* progress = AddService();
  progress->CompleteLevel(*List("Level1"));
  progress->SetNumTimesLevelHasBeenCompleted("Level1", 2);
  // Flag, counter and completed level are all set away from their defaults, so the file below
  // shows each one put back.
  progress->isCancellationAccount = true;
  progress->SetCurrentCheckpoint(3);
  progress->Reset(false);
  // The whole text is compared, so the order of the members counts too: renaming, adding or moving
  // one breaks this test.
  EXPECT_EQ(ProgressFile(),
            R"({"lastCompletedLevel":"","currentLevel":"","lastUnlockedLevel":"","isCancellationAccount":false,)"
            R"("cancellationAccountTime":0,"completedLevels":[],"unlockedLevels":[],"levelsInProgress":[]})");
  EXPECT_EQ(progress->GetNumTimesLevelHasBeenFinished("Level1"), 0);
  EXPECT_EQ(PersistentFile("BriselRepeatedCompletionData.json").find("Level1"), std::string::npos);
  // The checkpoint is not part of what a reset clears; it stays at the 3 set above.
  EXPECT_EQ(progress->currentCheckpoint(), 3);
}

TEST_F(PlayerProgressTest, AFlushThatCannotBeSentFailsAndLeavesTheCancellationWaiting) {
  struct Case {
    const char* what;
    bool signedIn;
    bool profileService;
  };
  for (const Case c : {Case{"signed out", false, false}, Case{"no profile service", true, false}}) {
    // Clears the sign-in, so that the first case really runs signed out.
    QuarnAdapter::Instance().Reset();
    if (c.signedIn) SignIn(c.profileService);
    PlayerProgressService* progress = AddService();
    // Collects each answer in order: empty means the callback was never called, while a single
    // false means it was called with a failure. The two must stay apart here.
    std::vector<bool> answers;
    progress->isCancellationAccount = true;
    progress->cancellationAccountCallback = [&](bool ok) { answers.push_back(ok); };
    progress->StarFlushToCloud();
    EXPECT_FALSE(progress->isLastFlushSuccess()) << c.what;
    EXPECT_TRUE(answers.empty()) << c.what;  // the player is not told the cancellation failed
    EXPECT_TRUE(progress->isCancellationAccount) << c.what;
    EXPECT_TRUE(static_cast<bool>(progress->cancellationAccountCallback)) << c.what;
    // The service goes before the next case adds its own, so two never stand side by side. The
    // callback also refers to this pass's answers, which end with the pass.
    DestroyImmediate(progress->gameObject());
  }
}

// The cancellation that waited through an unsendable flush is carried and answered by the next one that goes.
TEST_F(PlayerProgressTest, AWaitingCancellationIsAnsweredByTheNextFlushThatIsSent) {
  QuarnAdapter::Instance().Reset();
  PlayerProgressService* progress = AddService();
  std::vector<bool> answers;
  progress->isCancellationAccount = true;
  progress->cancellationAccountCallback = [&](bool ok) { answers.push_back(ok); };
  progress->StarFlushToCloud();
  // Gives a late answer the chance to arrive; without the frame the empty list would prove little.
  Frame();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(progress->isLastFlushSuccess());

  SignIn();
  // Neither the flag nor the callback is set again: both must have been kept from the flush that
  // could not be sent.
  progress->StarFlushToCloud();
  Frame();
  // Exactly one answer, for the flush that went; the earlier one adds none.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(progress->isLastFlushSuccess());
}

TEST_F(PlayerProgressTest, AFlushReplyArrivesOnALaterFrameAndSetsTheResult) {
  SignIn();
  PlayerProgressService* progress = AddService();
  std::vector<bool> answers;
  progress->isCancellationAccount = true;
  progress->cancellationAccountCallback = [&](bool ok) { answers.push_back(ok); };
  // The fault is set after signing in and names the save call, so the sign-in itself still
  // succeeds.
  QuarnLibrary::SetFault(QuarnLibrary::Call::ProfileSave, {.error = Quarn::QuarnErrorCode::NetworkException});
  LogCapture log;
  progress->StarFlushToCloud();
  // The call returns before the reply exists, so code that reads the result right after starting a
  // flush sees the state of an earlier one.
  EXPECT_TRUE(answers.empty());
  Frame();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(progress->isLastFlushSuccess());
  EXPECT_TRUE(log.Contains("OnGameCloudFlush, ErrorCode:NetworkException AsyncId:2"));  // sign-in was task 1

  QuarnLibrary::ClearFaults();
  // A failure is not lasting: the next flush that succeeds turns the result back to true.
  progress->StarFlushToCloud();
  Frame();
  EXPECT_TRUE(progress->isLastFlushSuccess());
}

// The progress flushed to the cloud comes back whole after a restart of the game: the same bytes.
TEST_F(PlayerProgressTest, AFlushedCloudFileLoadsBackExactlyAfterARestart) {
  SignIn();
  PlayerProgressService* progress = AddService();
  // Leaves a level in progress beside the completed one, so the file that makes the round trip
  // holds a nested record and not just lists of names.
  progress->StartLevel(*List("Level2"));
  progress->CompleteLevel(*List("Level1"));
  const std::string flushed = Flushed();
  ASSERT_FALSE(flushed.empty());
  // Copied now, because the restart below takes the service with it.
  const std::string progressFile = ProgressFile();

  // Every object and every run-wide state goes; what the library keeps in its remote folder stays.
  world.Renew();
  ResetRunState();
  // It has to be the same player: the library keeps the remote file under the player's name.
  ASSERT_TRUE(SignInToCloud(kPlayer));
  Quarn::ProfileService* profile = QuarnAdapter::Instance().profileService();
  std::optional<Quarn::LoadDataResponseInfo> loaded;
  // The reply is copied out of the event, and an empty optional afterwards means that none came.
  // The handler refers to a local variable, so it must not be called once this test has returned.
  profile->LoadRemoteDataEvent.Subscribe([&](const Quarn::LoadDataResponseInfo& reply) { loaded = reply; });
  profile->LoadRemoteData();
  Frame();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->Result.IsSuccess());
  EXPECT_EQ(loaded->Data, flushed);
  EXPECT_EQ(loaded->Size, flushed.size());
  // Parsing takes the escaping off again, so the inner string must equal the file on disk byte for
  // byte.
  EXPECT_EQ(boost::json::parse(loaded->Data).at("progressJson").as_string(), progressFile);
}

TEST_F(PlayerProgressTest, TheFileHoldsNoCheckpointAndARestartBeginsAtOne) {
  PlayerProgressService* progress = AddService();
  progress->StartLevel(*List("Level1"));
  progress->SetCurrentCheckpoint(5);
  progress->SavePlayerProgress(false);
  EXPECT_EQ(ProgressFile().find("\"currentCheckpoint\":5"), std::string::npos);
  // The first service has to be gone before the second one starts from the file.
  DestroyImmediate(progress->gameObject());

  PlayerProgressService* restarted = AddService();
  // The level and its record come back, but the service's own checkpoint does not: 5 before, 1
  // after.
  EXPECT_EQ(restarted->currentCheckpoint(), 1);
  EXPECT_EQ(restarted->currentLevel, "Level1");
  EXPECT_TRUE(restarted->HasLevelProgress(*List("Level1")));
}

TEST_F(PlayerProgressTest, AnUnreadableFileIsSetAsideAndProgressStartsFresh) {
  const auto file = DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json";
  // The text stops after a comma, so it does not parse at all and no part of it can be used.
  WriteFile(file, R"({"completedLevels":["Level1"],)");
  LogCapture log;
  PlayerProgressService* progress = AddService();
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_GE(log.Count(LogLevel::Error, "PLAYER_PROGRESS.json"), 1u);
  EXPECT_EQ(ReadFile(file.string() + ".corrupt"), R"({"completedLevels":["Level1"],)");
  progress->SavePlayerProgress(false);
  // The save writes a new progress file; the copy must still hold the player's old bytes, not the
  // fresh progress.
  EXPECT_EQ(ReadFile(file.string() + ".corrupt"), R"({"completedLevels":["Level1"],)");
}

// One element of the wrong type used to empty the whole list, and the next save wrote the loss down.
TEST_F(PlayerProgressTest, AFileThatPartlyFitsKeepsEveryElementThatFitsAndIsCopiedAside) {
  const auto file = DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json";
  const std::string original =
      R"({"lastCompletedLevel":"Level1","completedLevels":["Level1",2],"unlockedLevels":["Level1","Level2"],)"
      R"("levelsInProgress":[{"levelName":"Level2","currentSceneIndex":"one"}],"isCancellationAccount":"no"})";
  // Three members do not fit: a number among the level names, a word for the scene index and a
  // word for the flag. Everything around them does.
  WriteFile(file, original);
  LogCapture log;
  PlayerProgressService* progress = AddService();
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->unlockedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  ASSERT_EQ(progress->levelsInProgress.size(), 1u);  // the record stays; its bad member keeps its default
  EXPECT_EQ(progress->levelsInProgress[0].currentSceneIndex, 0);
  EXPECT_FALSE(progress->isCancellationAccount);
  // Each is named by its full path with list positions counted from zero, so completedLevels[1] is
  // the 2 after "Level1".
  for (const char* member : {"'completedLevels[1]'", "'levelsInProgress[0].currentSceneIndex'", "'isCancellationAccount'"})
    EXPECT_EQ(log.Count(LogLevel::Error, file.string() + ": member " + member), 1u) << member << log.Dump();
  EXPECT_EQ(ReadFile(file.string() + ".corrupt"), original);

  progress->SavePlayerProgress(false);
  // The save writes the reduced list, which makes the copy beside it the one place that still has
  // the dropped values.
  EXPECT_NE(ProgressFile().find(R"("completedLevels":["Level1"])"), std::string::npos) << ProgressFile();
  EXPECT_EQ(ReadFile(file.string() + ".corrupt"), original);
}

// A read error at start (here: no file descriptor left) is not corruption: the good file stays, and this
// run's progress is laid over it once it can be read.
TEST_F(PlayerProgressTest, AFileThatCannotBeReadIsKeptAndReadAgainAtTheNextSave) {
  const auto file = DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json";
  const std::string saved = R"({"lastCompletedLevel":"Level1","completedLevels":["Level1"],"unlockedLevels":["Level2"]})";
  PlayerProgressService* progress = AddService();
  // Written after the service has started, so that its first load found no file and the load below
  // is the one that meets the read error.
  WriteFile(file, saved);
  LogCapture log;
  // Only the reading runs short of descriptors: the sanitizers need some for their own checks. (That no
  // save writes over the file meanwhile is the saved file's rule, tested with it.)
  {
    // Lasts to the end of the block; the saves and checks after it can open files again.
    NoFreeFileDescriptors exhausted;
    progress->LoadPlayerProgress();
  }
  // Progress made while the file is still unread. It must survive being joined with the file's
  // content later.
  progress->StartLevel(*List("Special"));
  EXPECT_TRUE(progress->completedLevels.empty());
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
  EXPECT_GE(log.Count(LogLevel::Error, file.string()), 1u) << log.Dump();

  // Completing saves, and the save first reads the file that failed before. Level1 comes from the
  // file and Level2 from this run; writing straight away would have lost Level1.
  progress->CompleteLevel(*List("Level2"));
  EXPECT_EQ(progress->completedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  // The file says Level1 here; where both hold a single value, this run's is kept.
  EXPECT_EQ(progress->lastCompletedLevel, "Level2");
  EXPECT_EQ(progress->GetLevelProgress("Special").levelName, "Special");
  EXPECT_TRUE(progress->HasLevelProgress(*List("Special")));
  EXPECT_NE(ProgressFile().find(R"("completedLevels":["Level1","Level2"])"), std::string::npos) << ProgressFile();
  // A file that was read in the end needs no copy aside, unlike one that does not parse.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
}

// The progress file and the counters are two files written one after the other; a kill between them
// leaves a completed level that counted no completion. What the progress says is derived on load.
TEST_F(PlayerProgressTest, ACompletedLevelCountsACompletionAfterASaveCutShortBetweenTheFiles) {
  // Both files as such a kill leaves them: the new progress, the counters of the save before.
  WriteFile(DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json",
            R"({"completedLevels":["Level1","Special"],"unlockedLevels":["Level2"]})");
  WriteFile(DataRoot::persistentDataPath() / "BriselRepeatedCompletionData.json",
            R"({"_intDictionary":{"_keys":["NumTimesLevelHasBeenCompleted_Special"],"_values":[4]}})");
  LogCapture log;
  PlayerProgressService* progress = AddService();
  // Completed without a counter, so it counts as 1.
  EXPECT_EQ(progress->GetNumTimesLevelHasBeenFinished("Level1"), 1);
  // A count that is already there is left alone: 4 stays 4.
  EXPECT_EQ(progress->GetNumTimesLevelHasBeenFinished("Special"), 4);
  // Unlocked is not completed, so nothing is derived for it.
  EXPECT_EQ(progress->GetNumTimesLevelHasBeenFinished("Level2"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Level1"), 1u) << log.Dump();
  progress->SavePlayerProgress(false);
  // The derived count reaches the counters file with the next save, so a later start finds both
  // files in agreement.
  EXPECT_NE(PersistentFile("BriselRepeatedCompletionData.json").find("NumTimesLevelHasBeenCompleted_Level1"),
            std::string::npos);
}

// The files are UTF-8 text; invalid bytes read from one are not written back.
TEST_F(PlayerProgressTest, InvalidUtf8InTheFileIsReplacedAndTheOriginalCopiedAside) {
  const auto file = DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json";
  // The literal is split after \xff because a hex escape takes every hex digit that follows: the
  // "e" of "el" would become part of it.
  const std::string original = "{\"completedLevels\":[\"Level1\",\"Lev\xff" "el\"]}";
  WriteFile(file, original);
  PlayerProgressService* progress = AddService();
  // The one bad byte becomes U+FFFD, which is the three bytes EF BF BD in UTF-8; the name keeps
  // its place in the list.
  EXPECT_EQ(progress->completedLevels, (std::vector<std::string>{"Level1", "Lev\xef\xbf\xbd" "el"}));
  progress->SavePlayerProgress(false);
  EXPECT_TRUE(IsValidUtf8(ProgressFile()));
  EXPECT_EQ(ReadFile(file.string() + ".corrupt"), original);
}

TEST_F(PlayerProgressTest, RepeatedNamesInAFileOrAMergeAreKeptOnce) {
  WriteFile(DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json",
            R"({"completedLevels":["Level1","Level1"],"unlockedLevels":["Level1","Level2","Level1"],)"
            R"("levelsInProgress":[{"levelName":"Level2","currentSceneIndex":0,"currentCheckpoint":3},)"
            R"({"levelName":"Level2","currentSceneIndex":0,"currentCheckpoint":1}]})");
  LogCapture log;
  PlayerProgressService* progress = AddService();
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->unlockedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  ASSERT_EQ(progress->levelsInProgress.size(), 1u);
  // Two records share a name and the first, with checkpoint 3, stays; the later one with
  // checkpoint 1 is dropped.
  EXPECT_EQ(progress->levelsInProgress[0].currentCheckpoint, 3);
  // Three lists have repeats, but the file gets one error and not one for each list.
  EXPECT_EQ(log.Count(LogLevel::Error, "repeated levels"), 1u);

  EXPECT_TRUE(progress->SetPlayerProgressFromJson(R"({"completedLevels":["Level2","Level2"]})"));
  // Level1 is gone: the given list takes the place of the one held and is not added to it.
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level2"});
  EXPECT_FALSE(progress->SetPlayerProgressFromJson("not json"));
  // Text that does not parse is refused before anything is changed.
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level2"});
}

TEST_F(PlayerProgressTest, AFailedProgressWriteIsLoggedAndTheOtherFilesStillGo) {
  PlayerProgressService* progress = AddService();
  progress->SetNumTimesLevelHasBeenCompleted("Level1", 1);
  // A folder where the file should be: the rename over it fails.
  std::filesystem::create_directories(DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json" / "blocker");
  LogCapture log;
  // Losing focus writes all the files in one go, so a failure on the progress file must not end
  // the run before the others.
  runtime().SendApplicationFocus(false);
  EXPECT_GE(log.Count(LogLevel::Error, "Could not save the progress"), 1u);
  EXPECT_NE(PersistentFile("BriselRepeatedCompletionData.json").find("Level1"), std::string::npos);
  EXPECT_TRUE(PersistentFileExists("mandala_history.json"));
  std::filesystem::remove_all(DataRoot::persistentDataPath() / "PLAYER_PROGRESS.json");
}

TEST_F(PlayerProgressTest, DeveloperOperationsFollowTheMainOrder) {
  PlayerProgressService* progress = AddService();
  progress->UnlockAllLevels();
  EXPECT_EQ(progress->unlockedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  EXPECT_EQ(progress->lastUnlockedLevel, "Level2");
  progress->CompleteAllLevels();
  EXPECT_EQ(progress->completedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  // Gives the service a current level and a record in progress, so the empty values at the end
  // show that the next call clears them.
  progress->StartLevel(*List("Level1"));
  progress->CompleteUpToLevel(*List("Level2"));
  // The named level is the bound and is left out: up to Level2 completes Level1 and unlocks both.
  // Level2, completed a moment ago, is taken off the list, so the call can also move progress
  // back.
  EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"Level1"});
  EXPECT_EQ(progress->unlockedLevels, (std::vector<std::string>{"Level1", "Level2"}));
  EXPECT_EQ(progress->lastCompletedLevel, "Level1");
  EXPECT_EQ(progress->lastUnlockedLevel, "Level2");
  EXPECT_TRUE(progress->levelsInProgress.empty());
  EXPECT_TRUE(progress->currentLevel.empty());
}

}  // namespace
}  // namespace flow_test

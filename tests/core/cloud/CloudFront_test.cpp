/*
 * Exercises the cloud side of saving, from a network that offers nothing to saved games arriving
 * by plug-in message. The fixture puts the network and its plug-in callbacks on one object; a test
 * that needs storage installs a provider whose Init sets cloudStorage, then sends messages to the
 * callbacks or to a button. The two merge tests need no network: they hand a local and a cloud
 * copy straight to static functions and check both the merged data and what is reported back.
 */
#include "core/cloud/MandalaCloudSync.h"
#include "core/cloud/PlayerProgressCloudSync.h"
#include "core/cloud/SaveGameButton.h"
#include "core/cloud/SocialGamingNetwork.h"
#include "core/flow/FlowTestSupport.h"
#include "engine/reflect/TypeRegistry.h"

namespace flow_test {
namespace {

class CloudFrontTest : public FlowTest {
 protected:
  // Installs no provider, so a test that stops here gets the dummy network. The callbacks are kept
  // in the fixture because the plug-in messages are sent to their object.
  SocialGamingNetwork* AddNetwork() {
    GameObject* global = Make("GlobalComponents");
    callbacks = global->AddComponent<CloudStoragePluginCallbacks>();
    return global->AddComponent<SocialGamingNetwork>();
  }
  CloudStoragePluginCallbacks* callbacks = nullptr;
};

TEST_F(CloudFrontTest, TheDummyNetworkNeverSignsInNorOpensTheCloud) {
  SocialGamingNetwork* network = AddNetwork();
  int answers = 0;
  // Counts calls of either outcome: the dummy must not even answer with a refusal.
  network->RegisterAuthenticationCallback([&](bool) { ++answers; });
  network->Authenticate();
  network->SignOut();
  network->FetchSavedGame();
  EXPECT_FALSE(network->IsAuthenticated());
  EXPECT_FALSE(network->CanSaveToCloud());
  EXPECT_EQ(network->cloudStorage(), nullptr);
  EXPECT_EQ(answers, 0);
}

TEST_F(CloudFrontTest, ProgressMergeAddsMissingLevelsAndReportsWhetherTheCopiesDiffer) {
  const std::string local = R"({"currentLevel":"Level2","completedLevels":["A"],"unlockedLevels":["A","B"]})";
  struct Case {
    const char* what;
    const char* cloud;
    const char* merged;  // "" when the two agree
  };
  // In the first case A is already held locally, so only C and D are appended, giving A, C, D.
  // Order alone is no difference: B, A agrees with A, B. When the cloud merely lacks something,
  // the local text comes back unchanged but not empty, which tells the caller that the cloud copy
  // is behind.
  const Case cases[] = {
      {"cloud adds levels in its order", R"({"completedLevels":["C","A","D"],"unlockedLevels":["A","B"]})",
       R"({"currentLevel":"Level2","completedLevels":["A","C","D"],"unlockedLevels":["A","B"]})"},
      {"equal lists agree", R"({"completedLevels":["A"],"unlockedLevels":["B","A"]})", ""},
      {"a strict subset refreshes the cloud", R"({"completedLevels":["A"],"unlockedLevels":["A"]})",
       R"({"currentLevel":"Level2","completedLevels":["A"],"unlockedLevels":["A","B"]})"},
      {"repeated cloud names are added once", R"({"completedLevels":["E","E","A"],"unlockedLevels":["A","B"]})",
       R"({"currentLevel":"Level2","completedLevels":["A","E"],"unlockedLevels":["A","B"]})"},
      {"other members stay local", R"({"currentLevel":"X","completedLevels":["A"],"unlockedLevels":["A","B"]})", ""},
      {"unparsable cloud text", R"({"completedLevels":)", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerProgressCloudSync::MergeLocalWithJson(local, c.cloud), c.merged) << c.what;
}

TEST_F(CloudFrontTest, MandalaMergeTakesNewDrawingsAndOnlyLaterVersions) {
  // The stamp is the version that the merge compares; x only marks which copy a drawing came from,
  // 1 for local, 2 or 3 for cloud.
  const auto stroke = [](double stamp, float x) {
    MandalaInputPoint point;
    point.inputPosition = Vector3(x, x, 0.0f);
    return std::make_shared<MandalaInputHistory>(MandalaInputHistory{stamp, {point}});
  };
  const auto first = [](const MandalaDictionary& d, const char* key) { return d.GetValue(std::string(key))->points[0].inputPosition; };
  MandalaDictionary local;
  local.Set("same", stroke(10.0, 1));
  local.Set("older", stroke(10.0, 1));
  local.Set("newer", stroke(10.0, 1));
  MandalaDictionary cloud;
  cloud.Set("same", stroke(10.0, 2));
  cloud.Set("older", stroke(11.0, 2));
  cloud.Set("newer", stroke(9.0, 2));
  cloud.Set("fresh", stroke(1.0, 3));
  EXPECT_TRUE(MandalaCloudSync::ResolveConflicts(local, cloud));
  EXPECT_EQ(local.Count(), 4);
  EXPECT_EQ(first(local, "same"), Vector3(1, 1, 0));   // equal stamps keep the local one
  EXPECT_EQ(first(local, "older"), Vector3(2, 2, 0));  // the cloud's is later
  EXPECT_EQ(first(local, "newer"), Vector3(1, 1, 0));
  EXPECT_EQ(first(local, "fresh"), Vector3(3, 3, 0));
  // The second merge finds nothing to take and returns false, although the local "newer" (10) is
  // still ahead of the cloud's (9). The result tells whether local gained something, not whether
  // the two copies differ.
  EXPECT_FALSE(MandalaCloudSync::ResolveConflicts(local, cloud));
}

// Storage that a real provider would supply, so the plug-in messages have somewhere to land.
class OpenProvider : public GamingNetworkProvider {
 public:
  // Creates the storage here, so cloudStorage() has something to return once the provider is
  // installed.
  void Init(const std::string&) override {
    initialized = true;
    cloudStorage = std::make_shared<CloudStorage>();
  }
  void Authenticate() override { OnAuthenticated.Invoke(true); }
  bool IsAuthenticated() override { return true; }
  bool CanSaveToCloud() override { return true; }
  void SignOut() override {}
};

TEST_F(CloudFrontTest, PluginMessagesByNameUpdateTheEntryAndRaiseTheirEvents) {
  SocialGamingNetwork* network = AddNetwork();
  network->InstallProvider(std::make_unique<OpenProvider>());
  Frame();  // the callbacks take the storage when they start
  auto entry = network->cloudStorage()->AddSavedGameToDictionary("PLAYER_PROGRESS.json");
  // Both fields are set beforehand to show what a load touches: isBusy has to be cleared, while
  // the path has to survive a response that carries "elsewhere".
  entry->localSavePath = "kept";
  entry->isBusy = true;
  std::vector<std::string> raised;
  callbacks->onLoadSavedGamesSuccess.Subscribe(
      [&](const std::shared_ptr<CloudSavedGame>& game) { raised.push_back(game->name + ":" + game->content); });
  const std::string json = CloudStoragePluginCallbacks::BuildPluginResponseJson("PLAYER_PROGRESS.json", 1700000000.0,
                                                                                false, "cloud text", "", "elsewhere");
  // SendMessage finds the method by its name and returns true only if something received it, so
  // this also pins the name the plug-in uses.
  ASSERT_TRUE(SendMessage(callbacks->gameObject(), "CloudSave_LoadSuccess", {Value(json)}));
  EXPECT_EQ(raised, std::vector<std::string>{"PLAYER_PROGRESS.json:cloud text"});
  EXPECT_EQ(entry->content, "cloud text");
  // The time goes in as a double and is stored as whole-number text, without a fraction or
  // exponent.
  EXPECT_EQ(entry->lastModified, "1700000000");
  EXPECT_FALSE(entry->isBusy);
  EXPECT_EQ(entry->localSavePath, "kept");

  LogCapture log;
  // Text that does not parse still counts as delivered; the failure shows up only as a logged
  // error.
  EXPECT_TRUE(SendMessage(callbacks->gameObject(), "CloudSave_SavedFailed", {Value(std::string("garbage"))}));
  EXPECT_GE(log.Count(LogLevel::Error, "CloudSave"), 1u);
}

// Storage that records what it is asked.
class RecordingStorage : public CloudStorage {
 public:
  // Neither override calls the base class, so a request is noted and nothing is loaded or deleted.
  void LoadFromCloud(const std::string& name) override { asked.push_back("load " + name); }
  void DeleteSavedGame(const std::string& name) override { asked.push_back("delete " + name); }
  std::vector<std::string> asked;
};

class RecordingProvider : public OpenProvider {
 public:
  explicit RecordingProvider(std::shared_ptr<RecordingStorage> storage) : _storage(std::move(storage)) {}
  // Hands out the storage the test made, where the base version would create a new one that the
  // test could not inspect.
  void Init(const std::string&) override {
    initialized = true;
    cloudStorage = _storage;
  }

 private:
  std::shared_ptr<RecordingStorage> _storage;
};

TEST_F(CloudFrontTest, ASaveGameButtonLoadsOrDeletesItsGameByNameWhenThereIsStorage) {
  auto* button = Make("Slot")->AddComponent<SaveGameButton>();
  button->savedGame = CloudSavedGame("mandala_history.json");
  // Covers the three calls made without storage, which have to do nothing and log no error.
  LogCapture log;
  button->LoadSavedGame();  // no network at all
  button->Delete();
  SocialGamingNetwork* network = AddNetwork();
  button->LoadSavedGame();  // the dummy network offers no storage
  EXPECT_EQ(network->cloudStorage(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();

  auto storage = std::make_shared<RecordingStorage>();
  network->InstallProvider(std::make_unique<RecordingProvider>(storage));
  ASSERT_TRUE(SendMessage(button->gameObject(), "LoadSavedGame"));
  ASSERT_TRUE(SendMessage(button->gameObject(), "Delete"));
  // Exactly two requests: the presses made before there was storage were not held back and
  // replayed.
  EXPECT_EQ(storage->asked, (std::vector<std::string>{"load mandala_history.json", "delete mandala_history.json"}));
}

TEST_F(CloudFrontTest, FetchedSavedGamesParseIntoAContainer) {
  // Empty text gives null, not an empty container, so a caller has to check before using the
  // result.
  EXPECT_EQ(SocialGamingNetwork::ParseFetchedSavedGames(""), nullptr);
  auto container =
      SocialGamingNetwork::ParseFetchedSavedGames(R"({"savedGames":[{"name":"a","content":"x"},{"name":"b"}]})");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->savedGames.size(), 2u);
  // The second entry has no content member and is still kept.
  EXPECT_EQ(container->savedGames[1].name, "b");
}

}  // namespace
}  // namespace flow_test

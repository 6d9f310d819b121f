// Content paths come from files a modder or a broken download can change: none may lead outside the
// content folder or block the load.
#include "engine/content/ContentRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/json/JsonText.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// <temp>/content is the content root; <temp>/outside holds files that look like content.
class ContentRootTest : public EngineTest {
 protected:
  // Puts real, loadable files on both sides of the boundary. A path that got out would find
  // something, so a refusal cannot be confused with a file that is merely missing.
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEngineTypes();
    content = temp.path() / "content";
    outside = temp.path() / "outside";
    for (const char* folder : {"Data", "Scenes", "Pics"}) fs::create_directories(content / folder);
    fs::create_directories(outside);
    const std::string texture = R"({"type": "Texture2D"})";
    // Data/Plain exists without its suffix for the sake of the NUL cases: "Data/Plain", a NUL and
    // ".asset.json" would, if cut at the NUL by a C file call, name exactly this file.
    for (const fs::path& file :
         {content / "Data/Plain", content / "Data/Plain.asset.json", outside / "Secret.asset.json"})
      WriteFile(file, texture);
    // The width of 2 is the mark by which a test tells whether the picture was read.
    Texture2D picture(2, 3);
    ASSERT_TRUE(picture.WritePng((outside / "secret.png").string()));
    ASSERT_TRUE(picture.WritePng((content / "Pics/a.png").string()));
    const std::string scene = R"({"objects": [{"name": "Stolen"}]})";
    WriteFile(outside / "Secret.scene.json", scene);
    WriteFile(content / "Scenes/Inside.scene.json", R"({"objects": [{"name": "Inside"}]})");
    WriteFile(content / "BuildScenes.json", R"({"scenes": ["Scenes/Inside", "../outside/Secret"]})");
    ContentRoot::Set(content.string());
  }
  // A data asset written for the test, loaded by its content path.
  Texture2D* TextureWithFile(const std::string& name, const std::string& fileField) {
    std::string json = R"({"type": "Texture2D", "file": )";
    // Written as an escaped JSON string, so that a NUL in the path reaches the loader as part of
    // the value.
    AppendJsonString(json, fileField);
    WriteFile(content / "Data" / (name + ".asset.json"), json + "}");
    return Assets::Load<Texture2D>("Data/" + name);
  }

  TempDataRoot temp;
  fs::path content, outside;
};

TEST_F(ContentRootTest, PathsStayInsideTheContentFolderAfterNormalising) {
  const std::string root = content.string();
  EXPECT_EQ(ContentRoot::FileOf("Scenes/Start", ".scene.json"), root + "/Scenes/Start.scene.json");
  EXPECT_EQ(ContentRoot::FileOf("Scenes/../Data/./Plain", ".asset.json"), root + "/Data/Plain.asset.json");
  // A name that merely begins with two dots is not a step upwards and stays allowed, so searching
  // the path for ".." would refuse too much.
  EXPECT_EQ(ContentRoot::FileOf("..hidden/x", ""), root + "/..hidden/x");
  // The length is given because a string made from the bare literal would stop at the NUL:
  // "Data/Plain" is 10 characters and the NUL is the eleventh.
  const std::string refused[] = {"../outside/Secret",           "Scenes/../../outside/Secret",   "Data/../../x",
                                 (outside / "Secret").string(), std::string("Data/Plain\0", 11), ""};
  for (const std::string& path : refused) {
    LogCapture log;
    EXPECT_EQ(ContentRoot::FileOf(path, path.empty() ? "" : ".asset.json"), "") << path;
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1u) << log.Dump();
  }
}

TEST_F(ContentRootTest, AssetReferencesOutsideTheFolderOrWithANulAreRefused) {
  // Steps upwards are fine as long as the normalised path ends inside the folder.
  EXPECT_NE(Assets::LoadAny("Data/../Data/Plain"), nullptr);
  for (const std::string& path :
       {std::string("../outside/Secret"), (outside / "Secret").string(), std::string("Data/Plain\0", 11)}) {
    // A new capture for each path, so the single refusal counted belongs to that path.
    LogCapture log;
    EXPECT_EQ(Assets::LoadAny(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1u) << log.Dump();
  }
}

TEST_F(ContentRootTest, TextureFilesOutsideTheFolderOrWithANulAreNotRead) {
  Texture2D* inside = TextureWithFile("Inside", "Pics/a.png");
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->width(), 2);
  // In the last case 10 characters of "Pics/a.png", the NUL and ".txt" make 15. Cut at the NUL,
  // the path would name a picture that exists.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"Up", "../outside/secret.png"},
               {"Absolute", (outside / "secret.png").string()},
               {"Nul", std::string("Pics/a.png\0.txt", 15)}};
  for (const auto& c : cases) {
    LogCapture log;
    Texture2D* texture = TextureWithFile(c.name, c.file);
    // The asset itself is sound and loads; just its picture is refused.
    ASSERT_NE(texture, nullptr) << c.name;
    EXPECT_NE(texture->width(), 2) << c.name;  // the picture's 2 x 3 was not read
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1u) << log.Dump();
  }
}

TEST_F(ContentRootTest, ABuildListSceneOutsideTheFolderLoadsNothing) {
  ASSERT_TRUE(SceneManager::LoadBuildList());
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);  // indices of the scenes after it stay
  LogCapture log;
  // The name is in the build list, so the request is accepted, but the frame that follows creates
  // nothing from the file.
  ASSERT_TRUE(SceneManager::LoadScene("Secret"));
  Frame();
  EXPECT_EQ(GameObject::Find("Stolen"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "leads outside the content folder"), 1u) << log.Dump();
  // A refused scene must not keep a later good one from loading.
  ASSERT_TRUE(SceneManager::LoadScene(0));
  Frame();
  EXPECT_NE(GameObject::Find("Inside"), nullptr);
}

TEST_F(ContentRootTest, AFifoInPlaceOfAContentFileIsRefusedWithoutWaiting) {
  const fs::path fifo = content / "Data/Fifo.asset.json";
  // Opening a FIFO for reading normally waits until somebody opens it for writing, and here nobody
  // does.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Runs on its own thread so that a load that hangs is reported after ten seconds instead of
  // stopping the whole test run.
  auto load = std::async(std::launch::async, [] {
    LogCapture log;
    const bool loaded = Assets::LoadAny("Data/Fifo") != nullptr;
    return std::make_pair(loaded, log.Count(LogLevel::Error, "not a regular file"));
  });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Opening and closing the write end then releases the waiting reader, without which load.get()
    // would never return. O_NONBLOCK keeps that open from waiting itself if no reader is there.
    ADD_FAILURE() << "loading a FIFO blocked";
    ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
  }
  const auto [loaded, refusals] = load.get();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(refusals, 1u);
}

}  // namespace

// The program's command line and what it refuses to start with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/storage/TempDataRoot.h"

namespace {

std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "brisel");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ProgramOptions, EveryOptionIsRead) {
  std::string error;
  auto options = Parse({"--content", "c", "--data-dir", "d", "--headless", "--frames", "12", "--input", "i.json",
                        "--out", "o", "--every", "3", "--size", "720x1280"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->contentDir, "c");
  EXPECT_EQ(options->dataDir, "d");
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 12);
  EXPECT_EQ(options->inputFile, "i.json");
  EXPECT_EQ(options->outDir, "o");
  EXPECT_EQ(options->every, 3);
  EXPECT_EQ(options->width, 720);
  EXPECT_EQ(options->height, 1280);

  options = Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->width, 1080);  // a portrait phone screen unless told otherwise
  EXPECT_EQ(options->height, 1920);
  EXPECT_FALSE(options->headless);
}

TEST(ProgramOptions, BadCommandLinesAreRefusedWithTheReason) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames", "-1"}, "--frames needs a whole number"},
      {{"--every", "0"}, "--every needs a whole number of at least 1"},
      {{"--size", "1080"}, "--size needs WIDTHxHEIGHT, each from 16 to 8192"},
      {{"--size", "8x1920"}, "--size needs WIDTHxHEIGHT, each from 16 to 8192"},
      {{"--size", "1080x99999"}, "--size needs WIDTHxHEIGHT, each from 16 to 8192"},
      {{"--content"}, "--content needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
    EXPECT_EQ(error, c.error) << c.args.front();
  }
}

TEST(ProgramStart, MissingContentOrAnUnreadableScriptStopsTheStartWithTheReason) {
  TempDataRoot data;
  const std::filesystem::path empty = data.path() / "empty";
  std::filesystem::create_directories(empty);
  const std::filesystem::path badScript = data.path() / "bad.input.json";
  std::ofstream(badScript) << R"({"events": [{"frame": "soon"}]})";

  const struct {
    std::string content;
    std::string input;
    std::string error;  // the start of it
  } cases[] = {
      {(data.path() / "nowhere").string(), "", "content folder not found: "},
      {empty.string(), "", "content folder has no BuildScenes.json: "},
      {BRISEL_CONTENT_DIR, (data.path() / "missing.json").string(), "input script "},
      {BRISEL_CONTENT_DIR, badScript.string(), "input script "},
  };
  for (const auto& c : cases) {
    Options options;
    options.contentDir = c.content;
    options.inputFile = c.input;
    options.dataDir = data.path().string();
    GameSession session;
    std::string error;
    EXPECT_FALSE(session.Open(options, error)) << c.content << " " << c.input;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

// The program's command line and what it refuses to start with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/Screen.h"
#include "support/TempDataRoot.h"

namespace {

// Runs ParseOptions on a plain argument list. A program name goes in at index 0, where argc and
// argv carry it. The pointers are gathered only after that insert, because the insert can move the
// strings, and they point into this function's own copy of args, so they last just for the call.
// No null pointer closes argv; the count alone marks its end.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "brisel");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ProgramOptions, EveryOptionIsRead) {
  std::string error;
  auto options = Parse({"--content", "c", "--data-dir", "d", "--headless", "--frames", "12", "--input", "i.json",
                        "--out", "o", "--every", "3", "--size", "720x1280", "--safe-area", "0,60,0,120"},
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
  // The insets follow the order LEFT,BOTTOM,RIGHT,TOP, so in "0,60,0,120" index 1 is the bottom
  // and index 3 the top.
  EXPECT_EQ(options->safeAreaInsets[1], 60.0f);
  EXPECT_EQ(options->safeAreaInsets[3], 120.0f);

  options = Parse({}, error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->width, 1080);  // a portrait phone screen unless told otherwise
  EXPECT_EQ(options->height, 1920);
  EXPECT_FALSE(options->headless);
  for (float inset : options->safeAreaInsets) EXPECT_EQ(inset, 0.0f);  // a desktop screen is safe to its edges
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
      {{"--safe-area", "0,0,0"}, "--safe-area needs LEFT,BOTTOM,RIGHT,TOP insets in whole pixels, each from 0 to 8192"},
      {{"--safe-area", "0,0,0,0,0"}, "--safe-area needs LEFT,BOTTOM,RIGHT,TOP insets in whole pixels, each from 0 to 8192"},
      {{"--safe-area", "0,-4,0,0"}, "--safe-area needs LEFT,BOTTOM,RIGHT,TOP insets in whole pixels, each from 0 to 8192"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot satisfy this one.
    std::string error;
    // The label is just the option's name, which several cases share; the message compared below
    // tells them apart.
    EXPECT_FALSE(Parse(c.args, error)) << c.args.front();
    EXPECT_EQ(error, c.error) << c.args.front();
  }
}

// The first two cases leave the input script empty and fail on the content folder; the last two
// use the real content, so the script is what stops them.
TEST(ProgramStart, MissingContentOrAnUnreadableScriptStopsTheStartWithTheReason) {
  TempDataRoot data;
  const std::filesystem::path empty = data.path() / "empty";
  std::filesystem::create_directories(empty);
  const std::filesystem::path badScript = data.path() / "bad.input.json";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before a session opens it. Its frame is a word where a number belongs.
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
    // rfind from position 0 can match only at the very start, so 0 means the message begins with
    // the expected text; what follows it is not compared.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace

namespace {

TEST(ProgramStart, TheSafeAreaIsTheScreenLessTheInsetsAskedFor) {
  TempDataRoot data;
  Options options;
  options.contentDir = BRISEL_CONTENT_DIR;
  options.dataDir = data.path().string();
  options.width = 720;
  options.height = 1280;
  options.safeAreaInsets[1] = 40.0f;
  options.safeAreaInsets[3] = 100.0f;
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  // The rectangle is x, y, width, height with y counted from the bottom: it starts at 40 and is
  // 1280 - 40 - 100 = 1140 high.
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 40, 720, 1140));
  // The safe area is read through a static call, not from a session, so the first session quits
  // before the second opens.
  session.Quit();

  GameSession plain;
  // The same options with the insets cleared: the full 720 by 1280 must come back, with nothing
  // kept from the first session.
  options.safeAreaInsets[1] = options.safeAreaInsets[3] = 0.0f;
  ASSERT_TRUE(plain.Open(options, error)) << error;
  EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(0, 0, 720, 1280));
  plain.Quit();
}

}  // namespace

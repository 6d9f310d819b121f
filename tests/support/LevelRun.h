#pragma once

// What the headless level tests share: the program's options for a scripted run, the watch on which scene
// is up, the progress file the run leaves behind, and the kept frames it writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "Options.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "support/TempDataRoot.h"

// A headless run of frames frames on data's root (-1: the program's own count), with the touches of
// content/Input/<input>.input.json (none for an empty input); with every > 0 every k-th frame is kept as a
// picture under data's "frames".
inline Options HeadlessLevelOptions(const TempDataRoot& data, std::string_view input, int frames, int every = 0) {
  Options options;
  options.contentDir = BRISEL_CONTENT_DIR;
  options.dataDir = data.path().string();
  if (!input.empty())
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/" + std::string(input) + ".input.json";
  if (every > 0) {
    options.outDir = (data.path() / "frames").string();
    options.every = every;
  }
  options.headless = true;
  options.frames = frames;
  return options;
}

// Opens session on options with levelPath up straight away, and plays it headless with observe called after
// every frame; with quiet, the play itself logs no error. Call it under ASSERT_NO_FATAL_FAILURE.
inline void PlayLevel(GameSession& session, const Options& options, std::string_view levelPath,
                      std::function<void(int)> observe, bool quiet = true) {
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene(levelPath));
  session.SetFrameObserver(std::move(observe));
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  if (quiet) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();
  }
}

// Which frames the front end and the level first came up on.
struct LevelWatch {
  int levelFrame = 0;     // the level's first frame, before anything in it started
  int frontEndFrame = 0;  // the level ended and the front end came up

  // True on the level's frames after its first, the ones a test reads.
  bool Observe(std::string_view levelPath, int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path() == "Scenes/FrontEnd" && frontEndFrame == 0) frontEndFrame = frame;
    if (active == nullptr || active->path() != levelPath) return false;
    if (levelFrame != 0) return true;
    levelFrame = frame;
    // Start-up, which keeps the progress service, is skipped: the level is opened straight away.
    if (PlayerProgressService::Instance() == nullptr) {
      engine::GameObject* global = engine::GameObject::Create("GlobalComponents");
      global->AddComponent<PlayerProgressService>();
      engine::DontDestroyOnLoad(global);
    }
    return false;
  }
};

// The player's progress as the run saved it; empty when nothing was saved.
inline std::string ReadProgress(const TempDataRoot& data) {
  std::ifstream file(data.path() / "persistent" / PlayerProgressService::FILE_NAME);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Loads the kept picture named name from dir; a failure is the test's.
inline void LoadKeptFrame(const std::filesystem::path& dir, const std::string& name, engine::Texture2D& image) {
  std::ifstream in(dir / name, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(image.LoadImage(bytes)) << name;
}

inline void LoadKeptFrame(const std::filesystem::path& dir, int frame, engine::Texture2D& image) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%05d.png", frame);
  LoadKeptFrame(dir, std::string(name), image);
}

// The square of pixels 2 * half wide round (cx, cy).
inline std::vector<engine::Color32> Crop(const engine::Texture2D& image, int cx, int cy, int half) {
  std::vector<engine::Color32> pixels;
  for (int y = cy - half; y < cy + half; ++y)
    for (int x = cx - half; x < cx + half; ++x) pixels.push_back(image.GetPixel32(x, y));
  return pixels;
}

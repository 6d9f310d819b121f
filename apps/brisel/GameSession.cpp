/*
 * Runs one game from checked options to the final save. Open validates the paths and the input
 * script before it touches process-wide engine state, then clears that state and loads scene 0.
 * Step and pipeline() rely on a successful Open. Each Step feeds input, advances the world and
 * then tells the observer; Quit sends the closing notifications, saves and empties the runtime.
 */
#include "GameSession.h"

#include <filesystem>

#include "core/ContentTypes.h"
#include "core/startup/RunState.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/StoredSettings.h"

#ifndef BRISEL_BUNDLED_CONTENT
// A relative fallback, looked up from the working directory, for builds that define no folder of
// their own.
#define BRISEL_BUNDLED_CONTENT "content"
#endif

using namespace engine;

bool GameSession::Open(const Options& options, std::string& error) {
  const std::string content = options.contentDir.empty() ? BRISEL_BUNDLED_CONTENT : options.contentDir;
  // With an error_code these calls do not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  if (!std::filesystem::is_directory(content, ec)) {
    error = "content folder not found: " + content;
    return false;
  }
  if (!std::filesystem::exists(std::filesystem::path(content) / "BuildScenes.json", ec)) {
    error = "content folder has no BuildScenes.json: " + content;
    return false;
  }
  if (!options.inputFile.empty()) {
    std::string why;
    _script = InputScript::Load(options.inputFile, &why);
    if (!_script) {
      error = "input script " + options.inputFile + ": " + why;
      return false;
    }
  }
  if (!options.dataDir.empty()) DataRoot::SetDataRoot(options.dataDir);

  // A session starts from nothing, also when an earlier one ran in this process.
  Runtime::Reset();
  SceneManager::Reset();
  Assets::Clear();
  ResetRunState();
  RegisterContentTypes();
  ContentRoot::Set(content);
  if (!SceneManager::LoadBuildList() || SceneManager::sceneCountInBuildSettings() == 0) {
    error = "the build's scene list in " + content + " is empty or unreadable";
    return false;
  }
  _pipeline = std::make_unique<RenderPipeline>();
  _pipeline->SetScreenSize(options.width, options.height);
  const float* insets = options.safeAreaInsets;
  Screen::SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
  // The first scene of the build list holds the start component; it takes over from there.
  SceneManager::LoadScene(0);
  return true;
}

void GameSession::Step(float deltaTime) {
  // Counting comes first, so the script and the observer both see the first frame as 1.
  ++_frame;
  if (_script) _script->Feed(_frame);
  Runtime::Current().Step(deltaTime);
  if (_observer) _observer(_frame);
}

void GameSession::LoseFocus() {
  Runtime::Current().SendApplicationFocus(false);
  Runtime::Current().SendApplicationPause(true);
  // Saved after both notifications, so settings their handlers change are included.
  StoredSettings::Save();
}

void GameSession::Quit() {
  if (_quit) return;
  _quit = true;
  LoseFocus();
  Runtime::Current().SendApplicationQuit();
  // Saves again for whatever the quit handlers changed; the reset comes last because those
  // handlers still need the world.
  StoredSettings::Save();
  Runtime::Reset();
}

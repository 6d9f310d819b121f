/*
 * Turns scene names, paths and build indexes into scene switches. Lookups go through one list of
 * paths, read from disk when first needed unless a caller has set it. An immediate load asks the
 * runtime for a switch at once, while a background load waits in a pending list that a render
 * frame pass steps. Both end in the same callback, which creates the scene, builds it from its
 * JSON file, completes the operation if there is one and tells the listeners. The lists live in
 * one shared state object that Reset replaces.
 */
#include "engine/content/SceneManager.h"

#include <algorithm>

#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

struct PendingLoad {
  std::string path;
  int buildIndex;
  std::shared_ptr<AsyncOperation> operation;
  std::optional<boost::json::value> data;
  bool read = false;
  bool switching = false;
};

struct State {
  std::vector<std::string> buildList;
  bool buildListRead = false;
  std::vector<std::pair<int, SceneManager::Listener>> listeners;
  int nextListener = 1;
  std::vector<std::shared_ptr<PendingLoad>> pending;
  int passId = 0;
  std::uint64_t passGeneration = 0;
};

State& S() {
  static State state;
  return state;
}

int IndexOf(const std::string& path) {
  const auto& list = SceneManager::buildScenePaths();
  auto it = std::find(list.begin(), list.end(), path);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Activate(const std::shared_ptr<PendingLoad>& load) {
  load->switching = true;
  // The callback holds the shared pointer, so the load lives until the switch even if Reset has
  // emptied the pending list.
  Runtime::Current().RequestSceneSwitch([load] {
    Runtime& runtime = Runtime::Current();
    Scene* scene = runtime.CreateScene(SceneManager::NameOfPath(load->path), load->path, load->buildIndex);
    runtime.SetActiveScene(scene);
    const std::string file = ContentRoot::FileOf(load->path, ".scene.json");
    // Already filled for a background load; an immediate load, or one whose earlier read gave
    // nothing, reads the file here.
    if (!load->data) load->data = ContentRoot::ReadJson(file);
    if (load->data) SceneFile::Build(*load->data, scene, file);
    load->data.reset();
    if (load->operation) {
      load->operation->progress = 1.0f;
      load->operation->isDone = true;
    }
    std::erase(S().pending, load);
    // A copy lets listeners add or remove entries during the loop; such changes count from the
    // next load.
    auto listeners = S().listeners;
    for (auto& [id, listener] : listeners) listener(scene);
  });
}

// Advances background loads once per frame: the file is read in the first frame, then the load waits at
// 0.9 for its activation.
void StepPending() {
  // Copied so that erasing a load from the shared list can't disturb this loop.
  auto pending = S().pending;
  for (auto& load : pending) {
    if (load->switching || !load->operation) continue;
    if (!load->read) {
      // Set whether or not the read succeeds, so a failed file isn't read again every frame.
      load->read = true;
      load->data = ContentRoot::ReadJson(ContentRoot::FileOf(load->path, ".scene.json"));
      load->operation->progress = 0.9f;
    }
    // With the flag left at true, reading and asking for the switch happen in the same step, so a
    // caller who wants to hold the load clears it before then.
    if (load->operation->allowSceneActivation) Activate(load);
  }
}

void EnsurePass() {
  Runtime& runtime = Runtime::Current();
  State& s = S();
  // The pass is added once per runtime generation; a changed number means it must be added again.
  if (s.passGeneration == runtime.generation()) return;
  s.passGeneration = runtime.generation();
  s.passId = runtime.AddFramePass(FramePass::Render, 1000000, StepPending);
}

std::shared_ptr<PendingLoad> Request(std::string_view nameOrPath) {
  const std::string path = SceneManager::FindScenePath(nameOrPath);
  if (path.empty()) {
    Log::Error("Scene '" + std::string(nameOrPath) +
               "' couldn't be loaded because it is not in the build's scene list");
    return nullptr;
  }
  auto load = std::make_shared<PendingLoad>();
  load->path = path;
  load->buildIndex = IndexOf(path);
  return load;
}

}  // namespace

bool SceneManager::LoadBuildList() {
  State& s = S();
  // Set before reading, so a missing or broken file leaves an empty list and isn't tried again on
  // each lookup.
  s.buildListRead = true;
  s.buildList.clear();
  const std::string file = ContentRoot::Get() + "/BuildScenes.json";
  auto data = ContentRoot::ReadJson(file);
  if (!data) return false;
  const auto* scenes = data->is_object() ? data->as_object().if_contains("scenes") : nullptr;
  if (scenes == nullptr || !scenes->is_array()) {
    Log::Error(file + ": expects {\"scenes\": [paths]}");
    return false;
  }
  for (const auto& entry : scenes->as_array()) {
    // Skipped entries take no index: ["A", 5, "B"] puts B at 1.
    if (entry.is_string())
      s.buildList.emplace_back(entry.get_string());
    else
      Log::Error(file + ": a scene path is not a string");
  }
  return true;
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
  S().buildList = std::move(scenePaths);
  S().buildListRead = true;
}

const std::vector<std::string>& SceneManager::buildScenePaths() {
  if (!S().buildListRead) LoadBuildList();
  return S().buildList;
}

std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
  const auto& list = buildScenePaths();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(buildIndex)];
}

std::string SceneManager::NameOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // "Scenes/Start" has its slash at 6, so the name is the text from 7, "Start".
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string SceneManager::FindScenePath(std::string_view nameOrPath) {
  // Exact paths win over names: with "Menus/Start" and "Start" listed, "Start" finds the second.
  for (const std::string& path : buildScenePaths())
    if (path == nameOrPath) return path;
  for (const std::string& path : buildScenePaths())
    if (NameOfPath(path) == nameOrPath) return path;
  return {};
}

bool SceneManager::LoadScene(std::string_view nameOrPath) {
  auto load = Request(nameOrPath);
  if (!load) return false;
  Activate(load);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const std::string path = GetScenePathByBuildIndex(buildIndex);
  if (path.empty()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build's scene list");
    return false;
  }
  return LoadScene(path);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath) {
  auto load = Request(nameOrPath);
  if (!load) return nullptr;
  load->operation = std::make_shared<AsyncOperation>();
  S().pending.push_back(load);
  EnsurePass();
  return load->operation;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

int SceneManager::AddSceneLoadedListener(Listener listener) {
  const int id = S().nextListener++;
  S().listeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  std::erase_if(S().listeners, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Reset() { S() = State{}; }

}  // namespace engine

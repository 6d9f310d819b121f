// A scene file from any bytes, built through the game's own type registration, woken, run for two frames
// and destroyed: a broken scene is logged and loads what it can, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ContentTypes.h"
#include "core/startup/RunState.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneManager.h"
#include "engine/json/JsonText.h"
#include "engine/scene/Runtime.h"
#include "support/FuzzSupport.h"

namespace {

void FreshRun() {
  engine::Runtime::Reset();
  engine::SceneManager::Reset();
  engine::Assets::Clear();
  ResetRunState();
  fuzz::ScratchRoot::Fresh();  // whatever a component saves goes here, and the next input starts clean
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::LogCapture quiet;
  RegisterContentTypes();
  engine::ContentRoot::Set(BRISEL_CONTENT_DIR);  // asset references read the game's own content
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  boost::json::value document;
  std::string error;
  if (!engine::ParseJson(fuzz::Text(data, size), document, error, engine::JsonParseOptions{true, 64})) return 0;
  FreshRun();
  engine::Runtime& runtime = engine::Runtime::Current();
  engine::Scene* scene = runtime.CreateScene("Fuzz", "Scenes/Fuzz", 0);
  runtime.SetActiveScene(scene);
  engine::SceneFile::Build(document, scene, "Fuzz.scene.json");
  runtime.Step(1.0f / 60.0f);
  runtime.Step(1.0f / 60.0f);
  FreshRun();
  return 0;
}

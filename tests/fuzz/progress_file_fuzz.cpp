// The player's progress file from any bytes, loaded by the progress service as the game starts and saved
// as it quits.
#include "core/progress/PlayerProgressService.h"
#include "core/startup/RunState.h"
#include "engine/scene/Runtime.h"
#include "support/SavedFileCheck.h"

namespace {

PlayerProgressService* g_service = nullptr;

void FreshService() {
  engine::Runtime::Reset();  // the old service saves as it goes, which rewrites the same bytes
  ResetRunState();
  engine::Scene* scene = engine::Runtime::Current().CreateScene("Fuzz");
  g_service = engine::GameObject::Create("GlobalComponents", scene)->AddComponent<PlayerProgressService>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::SavedFile file{[] { return std::filesystem::path(PlayerProgressService::GetFileLocation()); },
                             FreshService, [] { g_service->SavePlayerProgress(false); }};
  fuzz::CheckSavedFile(file, data, size);
  engine::LogCapture quiet;
  engine::Runtime::Reset();
  return 0;
}

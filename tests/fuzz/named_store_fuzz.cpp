// A named store's file (the counters of repeated completions) from any bytes.
#include <optional>

#include "core/data/PersistentData.h"
#include "core/progress/PlayerProgressService.h"
#include "support/SavedFileCheck.h"

namespace {

// Kept at file scope because loading and saving are separate callbacks: the save must act on the
// very object that the load filled.
std::optional<PersistentData> g_store;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::SavedFile file{[] {
                               return std::filesystem::path(
                                   PersistentData(PlayerProgressService::REPEATED_COMPLETION_STORE).GetFileLocation());
                             },
                             [] {
                               // Replaces the earlier store, so the check's second load starts
                               // from fresh memory and not from what the first one left.
                               g_store.emplace(PlayerProgressService::REPEATED_COMPLETION_STORE);
                               g_store->Load();
                             },
                             [] { g_store->Save(); }};
  fuzz::CheckSavedFile(file, data, size);
  g_store.reset();
  return 0;
}

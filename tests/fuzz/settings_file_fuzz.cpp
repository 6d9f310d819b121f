// The key-value settings file from any bytes, read on first use and written whole.
#include "engine/storage/DataRoot.h"
#include "engine/storage/StoredSettings.h"
#include "support/SavedFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::SavedFile file{[] { return engine::DataRoot::settingsFilePath(); },
                             [] {
                               engine::StoredSettings::Unload();
                               (void)engine::StoredSettings::HasKey("Brisel_IsFirstPlay");  // first use reads
                             },
                             [] { engine::StoredSettings::Save(); }};
  fuzz::CheckSavedFile(file, data, size);
  engine::StoredSettings::Unload();
  return 0;
}

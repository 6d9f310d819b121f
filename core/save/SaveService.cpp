#include "core/save/SaveService.h"

#include "core/progress/PlayerProgressService.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

void SaveService::DeleteAllPersistentData() {
  // The reset writes the emptied progress first, so a failed removal below still leaves no progress.
  if (PlayerProgressService* progress = PlayerProgressService::Instance()) progress->Reset(false);
  for (const std::filesystem::path& file : Files::ListFiles(DataRoot::persistentDataPath()))
    if (!Files::Delete(file) && Files::Exists(file))
      D::Error("Save", "Could not remove", file.string(), "; the other files still go");
}

// The saved mandala drawings from any bytes.
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSerializer.h"
#include "support/SavedFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Hands the shared check the path, the load and the save as three calls.
  const fuzz::SavedFile file{[] { return std::filesystem::path(MandalaSerializer::GetSavePath()); },
                             [] { MandalaController::LoadMandalasFromDisk(); },
                             [] { MandalaController::SaveMandalasToDisk(); }};
  fuzz::CheckSavedFile(file, data, size);
  // The loaded drawings are held in a static list, which would otherwise carry over into the next
  // input.
  MandalaController::_savedMandalas.Clear();
  return 0;
}

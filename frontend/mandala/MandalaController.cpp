#include "frontend/mandala/MandalaController.h"

#include "core/logging/D.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "frontend/mandala/MandalaSerializer.h"

std::string MandalaSerializer::GetSavePath() { return (DataRoot::persistentDataPath() / MANDALA_SAVE_FILE).string(); }

bool MandalaController::SaveMandalasToDisk() {
  const std::string path = MandalaSerializer::GetSavePath();
  if (Files::WriteAllText(path, ToJson(savedMandalas))) return true;
  D::Error("Mandala", "Could not save the drawings to", path);
  return false;
}

void MandalaController::LoadMandalasFromDisk() {
  savedMandalas.Clear();
  const std::string path = MandalaSerializer::GetSavePath();
  if (!Files::Exists(path)) return;
  std::string text;
  MandalaDictionary loaded;
  if (!Files::ReadAllText(path, text) || !FromJsonOverwrite(text, loaded)) {
    D::Error("Mandala", path, "could not be read; set aside and starting without saved drawings");
    Files::SetAsideCorrupt(path);
    return;
  }
  if (loaded.Repair().Any()) D::Error("Mandala", path, "had unpaired or repeated drawings; kept the first of each");
  savedMandalas = std::move(loaded);
}

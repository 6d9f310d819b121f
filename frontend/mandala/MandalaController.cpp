#include "frontend/mandala/MandalaController.h"

#include "core/data/DictionaryReader.h"
#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/SavedFile.h"
#include "frontend/mandala/MandalaSerializer.h"

namespace {

constexpr const char* kCategory = "Mandala";

SavedFile& MandalaFile() {
  static SavedFile file;
  return file;
}

// The file's drawings into `out` (emptied first); what does not fit is logged and left out.
SavedFile::Fit ReadDrawings(std::string_view text, const std::string& path, MandalaDictionary& out) {
  boost::json::value document;
  std::string error;
  if (!ParseJson(text, document, error)) {
    D::Error(kCategory, path, "is not valid JSON (" + error + ")");
    return SavedFile::Fit::None;
  }
  if (!document.is_object()) {
    D::Error(kCategory, path, "holds", std::string(JsonKindName(document)), "instead of an object");
    return SavedFile::Fit::None;
  }
  const int problems = ReadDictionaryPairs(document.get_object(), out, path, kCategory);
  return problems == 0 ? SavedFile::Fit::Whole : SavedFile::Fit::Partly;
}

}  // namespace

std::string MandalaSerializer::GetSavePath() { return (DataRoot::persistentDataPath() / MANDALA_SAVE_FILE).string(); }

bool MandalaController::SaveMandalasToDisk() {
  const std::string path = MandalaSerializer::GetSavePath();
  const auto merge = [&](std::string_view text) {
    // The file's drawings, then the ones this run saved while it could not be read.
    MandalaDictionary merged;
    const SavedFile::Fit fit = ReadDrawings(text, path, merged);
    for (int i = 0; i < savedMandalas.Count(); ++i) merged.Set(savedMandalas.GetKey(i), savedMandalas.GetValue(i));
    savedMandalas = std::move(merged);
    return fit;
  };
  if (MandalaFile().Save(path, [] { return ToJson(savedMandalas); }, merge)) return true;
  D::Error(kCategory, "Could not save the drawings to", path);
  return false;
}

void MandalaController::LoadMandalasFromDisk() {
  savedMandalas.Clear();
  const std::string path = MandalaSerializer::GetSavePath();
  MandalaDictionary loaded;
  const SavedFile::Loaded result =
      MandalaFile().Load(path, [&](std::string_view text) { return ReadDrawings(text, path, loaded); });
  if (result == SavedFile::Loaded::SetAside) D::Error(kCategory, path, "set aside; starting without saved drawings");
  if (result == SavedFile::Loaded::Whole || result == SavedFile::Loaded::Partly) savedMandalas = std::move(loaded);
}

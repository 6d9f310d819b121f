#include "core/data/PersistentData.h"

#include <boost/json/value.hpp>

#include "core/Prelude.h"
#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

namespace {

constexpr const char* kCategory = "PersistentData";

// Replaces `dictionary` with the file's member when there is one that reads. The member is read into an
// empty dictionary, not over the old one, so keys from the file never pair with values from memory.
template <class Dictionary>
void LoadDictionary(const boost::json::object& document, const char* member, const std::string& file,
                    Dictionary& dictionary) {
  const boost::json::value* stored = document.if_contains(member);
  if (stored == nullptr) return;
  if (!stored->is_object()) {
    D::Error(kCategory, file, member, "is not a dictionary; kept the values in memory");
    return;
  }
  Dictionary loaded;
  FromJsonOverwrite(*stored, loaded);
  const std::size_t keys = loaded._keys.size();
  const std::size_t values = loaded._values.size();
  const auto repairs = loaded.Repair();
  if (repairs.unpaired > 0)
    D::Error(kCategory, file, member, "has", keys, "keys and", values, "values; dropped the", repairs.unpaired,
             "unpaired entries");
  if (repairs.duplicates > 0)
    D::Error(kCategory, file, member, "repeats keys; kept the first of each and dropped", repairs.duplicates,
             "entries");
  dictionary = std::move(loaded);
}

}  // namespace

std::string PersistentData::GetString(const std::string& key, const std::string& defaultValue) const {
  std::string value;
  return _stringDictionary.TryGetValue(key, value) ? value : defaultValue;
}

float PersistentData::GetFloat(const std::string& key, float defaultValue) const {
  float value = 0.0f;
  return _floatDictionary.TryGetValue(key, value) ? value : defaultValue;
}

int PersistentData::GetInt(const std::string& key, int defaultValue) const {
  int value = 0;
  return _intDictionary.TryGetValue(key, value) ? value : defaultValue;
}

bool PersistentData::GetBool(const std::string& key, bool defaultValue) const {
  bool value = false;
  return _boolDictionary.TryGetValue(key, value) ? value : defaultValue;
}

bool PersistentData::Save() const {
  const std::string path = GetFileLocation();
  if (Files::WriteAllText(path, ToJson(*this))) return true;
  D::Error(kCategory, "Could not save", _fileName, "to", path + "; the values stay in memory");
  return false;
}

void PersistentData::Load() {
  const std::string path = GetFileLocation();
  if (!Files::Exists(path)) return;
  std::string text;
  boost::json::value document;
  std::string error;
  if (!Files::ReadAllText(path, text)) {
    error = "could not be read";
  } else if (!ParseJson(text, document, error, JsonParseOptions{.tolerant = true})) {
    error = "is not valid JSON (" + error + ")";
  } else if (!document.is_object()) {
    error = "holds " + std::string(JsonKindName(document)) + " instead of an object";
  }
  if (!error.empty()) {
    // Moved aside, not left in place: the next Save would replace what the player saved.
    D::Error(kCategory, path, error + "; kept the values in memory");
    Files::SetAsideCorrupt(path);
    return;
  }
  const boost::json::object& stored = document.get_object();
  LoadDictionary(stored, "_stringDictionary", path, _stringDictionary);
  LoadDictionary(stored, "_floatDictionary", path, _floatDictionary);
  LoadDictionary(stored, "_intDictionary", path, _intDictionary);
  LoadDictionary(stored, "_boolDictionary", path, _boolDictionary);
}

void PersistentData::Reset() {
  _stringDictionary.Clear();
  _floatDictionary.Clear();
  _intDictionary.Clear();
  _boolDictionary.Clear();
}

std::string PersistentData::GetFileLocation() const {
  return (DataRoot::persistentDataPath() / (_fileName + ".json")).string();
}

/*
 * Keeps a four-dictionary store in step with one JSON file, through a SavedFile that is handed the
 * path and callbacks. Load passes the file's text to Apply, which parses it, swaps in the
 * dictionaries it finds and answers how well the text fitted. Save hands over two callbacks: one
 * renders the store as JSON, the other runs Apply on a temporary store to combine the file's
 * content with the values in memory. The getters read memory alone.
 */
#include "core/data/PersistentData.h"

#include <boost/json/value.hpp>

#include "core/Prelude.h"
#include "core/data/DictionaryReader.h"
#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

namespace {

constexpr const char* kCategory = "PersistentData";

// Replaces `dictionary` with the file's member when there is one. The member is read into an empty
// dictionary, not over the old one, so keys from the file never pair with values from memory. Answers
// how many problems were met.
template <class Dictionary>
int LoadDictionary(const boost::json::object& document, const char* member, const std::string& file,
                   Dictionary& dictionary) {
  // A missing member is no problem: the dictionary in memory stays and the file can still count as
  // Whole.
  const boost::json::value* stored = document.if_contains(member);
  if (stored == nullptr) return 0;
  if (!stored->is_object()) {
    D::Error(kCategory, file, member, "is not a dictionary; kept the values in memory");
    return 1;
  }
  Dictionary loaded;
  const int problems = ReadDictionaryPairs(stored->get_object(), loaded, file + " " + member, kCategory);
  // Done whatever the count says: entries that were read take over even when others were faulty.
  dictionary = std::move(loaded);
  return problems;
}

// Lays the entries of `from` over `onto`.
template <class Dictionary>
void Overlay(const Dictionary& from, Dictionary& onto) {
  // Set replaces or appends, so `from` wins on shared keys and nothing is removed. Laying {a:1,
  // b:2} over {b:5, c:6} gives {b:2, c:6, a:1}.
  for (int i = 0; i < from.Count(); ++i) onto.Set(from.GetKey(i), from.GetValue(i));
}

}  // namespace

std::string PersistentData::GetString(const std::string& key, const std::string& defaultValue) const {
  std::string value;
  // The lookup's answer decides, not the value, so a stored empty string is returned as it is and
  // does not turn into the default. The other getters treat a stored 0 or false the same way.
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

bool PersistentData::Save() {
  const std::string path = GetFileLocation();
  // Renders the store at the moment it is called, not here, so a call made after `merge` writes
  // the merged dictionaries.
  const auto make = [this] { return ToJson(*this); };
  const auto merge = [&](std::string_view text) {
    // The file's values first, then the ones this run set while the file could not be read.
    PersistentData fromFile(_fileName);
    // When the text cannot be parsed the temporary store stays empty, so the overlays below
    // rebuild just what memory held and the moves lose nothing.
    const engine::SavedFile::Fit fit = fromFile.Apply(text, path);
    Overlay(_stringDictionary, fromFile._stringDictionary);
    Overlay(_floatDictionary, fromFile._floatDictionary);
    Overlay(_intDictionary, fromFile._intDictionary);
    Overlay(_boolDictionary, fromFile._boolDictionary);
    _stringDictionary = std::move(fromFile._stringDictionary);
    _floatDictionary = std::move(fromFile._floatDictionary);
    _intDictionary = std::move(fromFile._intDictionary);
    _boolDictionary = std::move(fromFile._boolDictionary);
    return fit;
  };
  if (_file.Save(path, make, merge)) return true;
  D::Error(kCategory, "Could not save", _fileName, "to", path + "; the values stay in memory");
  return false;
}

void PersistentData::Load() {
  const std::string path = GetFileLocation();
  _file.Load(path, [&](std::string_view text) { return Apply(text, path); });
}

engine::SavedFile::Fit PersistentData::Apply(std::string_view text, const std::string& path) {
  boost::json::value document;
  std::string error;
  if (!ParseJson(text, document, error, JsonParseOptions{.tolerant = true})) {
    D::Error(kCategory, path, "is not valid JSON (" + error + "); kept the values in memory");
    return engine::SavedFile::Fit::None;
  }
  // A valid document may still be an array or a number. Nothing has been changed by this point, so
  // None means the store is as it was.
  if (!document.is_object()) {
    D::Error(kCategory, path, "holds " + std::string(JsonKindName(document)) + " instead of an object; kept the values in memory");
    return engine::SavedFile::Fit::None;
  }
  const boost::json::object& stored = document.get_object();
  // The sum runs all four loads, so a problem in one dictionary does not keep the others from
  // loading. One faulty string and two faulty ints give 3, hence Partly.
  const int problems = LoadDictionary(stored, "_stringDictionary", path, _stringDictionary) +
                       LoadDictionary(stored, "_floatDictionary", path, _floatDictionary) +
                       LoadDictionary(stored, "_intDictionary", path, _intDictionary) +
                       LoadDictionary(stored, "_boolDictionary", path, _boolDictionary);
  return problems == 0 ? engine::SavedFile::Fit::Whole : engine::SavedFile::Fit::Partly;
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

/*
 * Keeps typed key-value settings in one in-memory store, backed by a JSON file. The first access
 * loads the file; getters and setters then work on memory alone, and changes reach the disk only
 * through Save. Apply turns the file's text into values and Text does the reverse, both using one
 * object per kind. SavedFile decides whether the file may be written over, and when an earlier
 * read failed, Save folds the file's settings under those in memory. Unload empties the store, so
 * the next access loads again from the path DataRoot then gives.
 */
#include "engine/storage/StoredSettings.h"

#include <boost/json/value.hpp>
#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/FieldRules.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"
#include "engine/storage/SavedFile.h"

namespace engine {

namespace {

namespace json = boost::json;

using Setting = std::variant<int, float, std::string>;

using Values = std::map<std::string, Setting, std::less<>>;

// `file` lives as long as the values because it remembers a failed read between Load and Save.
struct Store {
  bool loaded = false;
  // Ordered, so saving the same settings twice gives the same bytes.
  Values values;
  SavedFile file;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The order must match the alternatives of Setting: Text picks a section by setting.index(), and
// ReadEntry takes 0 as int, 1 as float and the rest as string.
constexpr const char* kSections[] = {"ints", "floats", "strings"};

// One entry of a section, or nothing (with a warning) when the file holds something else there.
bool ReadEntry(std::size_t section, const json::value& value, Setting& out) {
  if (section == 0) {
    int i = 0;
    if (field_rules::ReadInteger(value, i) != field_rules::ReadStatus::Ok) return false;
    out = i;
  } else if (section == 1) {
    float f = 0.0f;
    if (field_rules::ReadFloat(value, f) != field_rules::ReadStatus::Ok) return false;
    out = f;
  } else {
    if (!value.is_string()) return false;
    std::string text;
    if (!field_rules::Applied(field_rules::ReadString(value, text))) return false;
    out = std::move(text);
  }
  return true;
}

// Reads the file's text into `values`; what does not fit is logged and left out.
SavedFile::Fit Apply(std::string_view text, const std::filesystem::path& path, Values& values) {
  const std::string file = "Stored settings " + path.string();
  json::value document;
  std::string error;
  JsonParseOptions options;
  options.tolerant = true;  // people edit this file by hand
  if (!ParseJson(text, document, error, options)) {
    Log::Error(file + " is not valid JSON (" + error + "); starting with no settings");
    return SavedFile::Fit::None;
  }
  if (!document.is_object()) {
    Log::Error(file + " holds " + std::string(JsonKindName(document)) + " instead of an object; starting with no settings");
    return SavedFile::Fit::None;
  }
  // Anything skipped or altered counts as a problem, and a single one makes the result Partly, so
  // that SavedFile copies the original bytes aside.
  int problems = 0;
  for (std::size_t section = 0; section < std::size(kSections); ++section) {
    const json::value* members = document.get_object().if_contains(kSections[section]);
    // A section that is absent is simply empty, not a problem.
    if (members == nullptr) continue;
    if (!members->is_object()) {
      Log::Error(file + ": '" + std::string(kSections[section]) + "' is not an object; skipped");
      ++problems;
      continue;
    }
    for (const auto& member : members->get_object()) {
      const std::string_view rawKey(member.key().data(), member.key().size());
      std::string key(rawKey);
      if (!IsValidUtf8(rawKey)) {
        key = WithInvalidUtf8Replaced(rawKey);
        Log::Warning(file + ": a key in '" + kSections[section] + "' held invalid UTF-8; the bad sequences were replaced");
        ++problems;
      }
      Setting setting;
      if (!ReadEntry(section, member.value(), setting)) {
        Log::Error(file + ": '" + key + "' in '" + kSections[section] + "' holds " +
                   std::string(JsonKindName(member.value())) + " that does not fit; skipped");
        ++problems;
        continue;
      }
      // One map serves all sections, so a key has one kind. Sections are read in kSections order:
      // with "volume" as 5 in ints and 0.5 in floats, the int 5 stays. Two keys made equal by the
      // UTF-8 replacement above also meet here.
      if (!values.emplace(key, std::move(setting)).second) {
        Log::Warning(file + ": '" + key + "' appears under two kinds; kept the first");
        ++problems;
      }
    }
  }
  return problems == 0 ? SavedFile::Fit::Whole : SavedFile::Fit::Partly;
}

// The store as the file holds it: one object per kind, keys in order.
std::string Text(const Values& values) {
  // All three sections are written, even when empty.
  json::object sections[std::size(kSections)];
  for (const auto& [key, setting] : values) {
    json::object& section = sections[setting.index()];
    if (const int* i = std::get_if<int>(&setting))
      section[key] = *i;
    else if (const float* f = std::get_if<float>(&setting))
      section[key] = FloatAsShortestDouble(*f);
    else
      section[key] = std::get<std::string>(setting);
  }
  json::object document;
  for (std::size_t i = 0; i < std::size(kSections); ++i) document[kSections[i]] = std::move(sections[i]);
  std::string text;
  AppendJsonValue(text, document, true);
  text += '\n';
  return text;
}

void Load(Store& store) {
  const std::filesystem::path path = DataRoot::settingsFilePath();
  store.file.Load(path, [&](std::string_view text) { return Apply(text, path, store.values); });
}

Store& Loaded() {
  Store& store = TheStore();
  if (!store.loaded) {
    // Set whatever the load gives, so a missing or unreadable file is not tried again on each
    // access; the store then starts empty.
    store.loaded = true;
    store.values.clear();
    Load(store);
  }
  return store;
}

template <class T>
const T* Find(std::string_view key) {
  Store& store = Loaded();
  const auto it = store.values.find(key);
  // get_if gives null when the key holds another kind. Nothing is converted: after
  // SetInt("volume", 5), GetFloat("volume", 1.0f) returns 1.0f. The pointer refers into the map,
  // so use it before the store changes.
  return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces the kind along with the value, so SetFloat on a key that held an int leaves only the
// float.
void Put(std::string_view key, Setting value) {
  Store& store = Loaded();
  const auto it = store.values.find(key);
  if (it == store.values.end())
    store.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int value) { Put(key, value); }

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

void StoredSettings::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// True for a key of any kind, so GetInt may still return its default for a key that is present.
bool StoredSettings::HasKey(std::string_view key) {
  Store& store = Loaded();
  return store.values.find(key) != store.values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
  Store& store = Loaded();
  const auto it = store.values.find(key);
  if (it != store.values.end()) store.values.erase(it);
}

// Loads first on purpose: clearing a store that is not loaded would let the next access bring the
// file's settings back.
void StoredSettings::DeleteAll() { Loaded().values.clear(); }

bool StoredSettings::Save() {
  // Loading before writing means that a Save with no earlier access writes the file's settings
  // back instead of an empty store.
  Store& store = Loaded();
  std::string text = Text(store.values);
  // WriteAllText does not create folders, so the root has to exist before the write.
  if (!Files::CreateDirectory(DataRoot::Path())) return false;
  const std::filesystem::path path = DataRoot::settingsFilePath();
  const auto merge = [&](std::string_view stored) {
    // The file's settings, then the ones this run set while it could not be read.
    Values merged;
    const SavedFile::Fit fit = Apply(stored, path, merged);
    // Settings in memory win over the file's: with 3 in the file and 7 set in this run, 7 is
    // saved. Keys found only in the file are kept.
    for (auto& [key, setting] : store.values) merged.insert_or_assign(key, setting);
    store.values = std::move(merged);
    text = Text(store.values);
    return fit;
  };
  // `text` is captured by reference and read after merge has run, so the merged settings are what
  // gets written.
  return store.file.Save(path, [&] { return text; }, merge);
}

void StoredSettings::Unload() {
  Store& store = TheStore();
  store.loaded = false;
  store.values.clear();
  // A fresh SavedFile forgets a failed read, which concerned the old path and must not hold back
  // saves to a new one.
  store.file = SavedFile{};
}

}  // namespace engine

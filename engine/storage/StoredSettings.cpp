#include "engine/storage/StoredSettings.h"

#include <boost/json/value.hpp>
#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordReader.h"
#include "engine/storage/DataRoot.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

namespace json = boost::json;

using Setting = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  // Ordered, so saving the same settings twice gives the same bytes.
  std::map<std::string, Setting, std::less<>> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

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
    out = std::string(value.get_string().data(), value.get_string().size());
  }
  return true;
}

void SetAside(const std::filesystem::path& path, const std::string& why) {
  Log::Error("Stored settings " + path.string() + " " + why + "; starting with no settings");
  Files::SetAsideCorrupt(path);
}

void Load(Store& store) {
  const std::filesystem::path path = DataRoot::settingsFilePath();
  if (!Files::Exists(path)) return;
  std::string text;
  if (!Files::ReadAllText(path, text)) {
    // Moved away too: the next Save must not replace what we could not read.
    SetAside(path, "could not be read");
    return;
  }
  json::value document;
  std::string error;
  JsonParseOptions options;
  options.tolerant = true;  // people edit this file by hand
  if (!ParseJson(text, document, error, options)) {
    SetAside(path, "is not valid JSON (" + error + ")");
    return;
  }
  if (!document.is_object()) {
    SetAside(path, "holds " + std::string(JsonKindName(document)) + " instead of an object");
    return;
  }
  for (std::size_t section = 0; section < std::size(kSections); ++section) {
    const json::value* members = document.get_object().if_contains(kSections[section]);
    if (members == nullptr) continue;
    if (!members->is_object()) {
      Log::Warning("Stored settings: '" + std::string(kSections[section]) + "' is not an object; skipped");
      continue;
    }
    for (const auto& member : members->get_object()) {
      const std::string key(member.key().data(), member.key().size());
      Setting setting;
      if (!ReadEntry(section, member.value(), setting)) {
        Log::Warning("Stored settings: '" + key + "' in '" + kSections[section] + "' holds " +
                     std::string(JsonKindName(member.value())) + " that does not fit; skipped");
        continue;
      }
      if (!store.values.emplace(key, std::move(setting)).second)
        Log::Warning("Stored settings: '" + key + "' appears under two kinds; kept the first");
    }
  }
}

Store& Loaded() {
  Store& store = TheStore();
  if (!store.loaded) {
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
  return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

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

bool StoredSettings::HasKey(std::string_view key) {
  Store& store = Loaded();
  return store.values.find(key) != store.values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
  Store& store = Loaded();
  const auto it = store.values.find(key);
  if (it != store.values.end()) store.values.erase(it);
}

void StoredSettings::DeleteAll() { Loaded().values.clear(); }

bool StoredSettings::Save() {
  const Store& store = Loaded();
  json::object sections[std::size(kSections)];
  for (const auto& [key, setting] : store.values) {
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
  if (!Files::CreateDirectory(DataRoot::Path())) return false;
  return Files::WriteAllText(DataRoot::settingsFilePath(), text);
}

void StoredSettings::Unload() {
  Store& store = TheStore();
  store.loaded = false;
  store.values.clear();
}

}  // namespace engine

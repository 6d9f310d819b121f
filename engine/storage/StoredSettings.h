#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value settings of the application, in settings.json under the data root. Read on first
// use; setters change memory and Save() writes the whole store. A key holds one kind at a time:
// setting another kind replaces it, and reading it as another kind gives the default.
class StoredSettings {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store atomically; false (logged) when it could not, with memory unchanged. A file that
  // could not be read when the store loaded is read first and this run's settings are laid over it;
  // while it still cannot be read nothing is written. (A file that does not parse is set aside at load,
  // and one that only partly fits is copied aside as it was, keeping what fits.)
  static bool Save();
  // Forgets memory without saving; the next use reads the file again. Called when the data root changes.
  static void Unload();
};

}  // namespace engine

#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "core/data/SerializableDictionary.h"
#include "engine/storage/SavedFile.h"

// A named store of string, float, int and bool values in one JSON file of the persistent data folder
// (<name>.json). The four kinds are separate: one key may hold a value of each kind at once.
// Setters change memory only; Save writes the file.
class PersistentData {
 public:
  // Stored, in this order; public so the record writer sees them.
  SerializableDictionary_string_string _stringDictionary;
  SerializableDictionary_string_float _floatDictionary;
  SerializableDictionary_string_int _intDictionary;
  SerializableDictionary_string_bool _boolDictionary;

  PersistentData() = default;
  explicit PersistentData(std::string fileName) : _fileName(std::move(fileName)) {}

  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;

  void SetString(const std::string& key, const std::string& value) { _stringDictionary.Set(key, value); }
  void SetFloat(const std::string& key, float value) { _floatDictionary.Set(key, value); }
  void SetInt(const std::string& key, int value) { _intDictionary.Set(key, value); }
  void SetBool(const std::string& key, bool value) { _boolDictionary.Set(key, value); }

  // Replaces the file atomically. A failed write is logged and returns false; memory is kept, and the
  // old file stays as it was. When the last Load could not read the file, the file is read first and the
  // values set since are laid over it; while it still cannot be read nothing is written.
  bool Save();
  // Applies the file over the store when it exists: each dictionary the file holds replaces the one in
  // memory, keeping the entries that fit. A file that cannot be parsed is logged and set aside as
  // <name>.json.corrupt and the store keeps what it holds; one that only partly fits is copied there
  // first. A file that is there but cannot be read is left alone (see Save).
  void Load();
  // Empties the four dictionaries; the file is untouched until the next Save.
  void Reset();
  // The persistent data folder joined with <name>.json.
  std::string GetFileLocation() const;

  const std::string& fileName() const { return _fileName; }
  // The file is there but has not been read yet, so saves are held back.
  bool unread() const { return _file.unread(); }

 private:
  engine::SavedFile::Fit Apply(std::string_view text, const std::string& path);

  std::string _fileName;  // not stored
  engine::SavedFile _file;

  BOOST_DESCRIBE_CLASS(PersistentData, (), (_stringDictionary, _floatDictionary, _intDictionary, _boolDictionary), (),
                       (_fileName))
};

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/Asset.h"

namespace engine {

// Loads data assets from content files ("<path>.asset.json": {"type": "<registered type>", fields...}) and
// keeps them for the run, shared.
class Assets {
 public:
  template <class T>
  static T* Load(std::string_view path) {
    Asset* asset = LoadAny(path);
    if (asset == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(asset);
    if (typed == nullptr) ReportWrongType(path);
    return typed;
  }
  // None (logged) when the file is missing, broken or names an unknown type; broken fields are logged
  // and keep their defaults.
  static Asset* LoadAny(std::string_view path);
  // Whether an asset is loaded or added at the path, or its file exists; nothing is loaded or logged.
  static bool Exists(std::string_view path);
  // An asset made in code, found by path like a loaded one.
  static Asset* Add(std::string path, std::unique_ptr<Asset> asset);
  // Forgets every loaded asset.
  static void Clear();

 private:
  static void ReportWrongType(std::string_view path);
  static std::unordered_map<std::string, std::unique_ptr<Asset>>& Cache();
};

}  // namespace engine

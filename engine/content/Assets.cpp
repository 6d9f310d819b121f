/*
 * Keeps loaded assets in one map from content path to owned object, and fills it on demand from
 * JSON files. LoadAny answers from the map first; otherwise it reads the file, creates the object
 * through the type registry, stores it and then reads its fields, which may call LoadAny again for
 * other assets. Callers get plain pointers that end with the map entry, so Clear or an Add at the
 * same path invalidates them.
 */
#include "engine/content/Assets.h"

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Files.h"

namespace engine {

std::unordered_map<std::string, std::unique_ptr<Asset>>& Assets::Cache() {
  static std::unordered_map<std::string, std::unique_ptr<Asset>> cache;
  return cache;
}

void Assets::ReportWrongType(std::string_view path) {
  Log::Error("Asset " + std::string(path) + " is not of the type asked for");
}

Asset* Assets::Add(std::string path, std::unique_ptr<Asset> asset) {
  asset->path = path;
  // Takes what follows the last slash: "Levels/Chapter1" gives "Chapter1", and a path without a
  // slash is used whole.
  if (asset->name.empty()) asset->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  Asset* raw = asset.get();
  Cache()[std::move(path)] = std::move(asset);
  return raw;
}

void Assets::Clear() { Cache().clear(); }

bool Assets::Exists(std::string_view path) {
  if (Cache().contains(std::string(path))) return true;
  const std::string file = ContentRoot::FileOf(path, ".asset.json");
  return !file.empty() && Files::Exists(file);
}

Asset* Assets::LoadAny(std::string_view path) {
  const std::string key(path);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second.get();

  const std::string file = ContentRoot::FileOf(path, ".asset.json");
  auto data = ContentRoot::ReadJson(file);
  // A failed load leaves nothing in the map, so the next request for this path tries the file
  // again.
  if (!data) return nullptr;
  if (!data->is_object()) {
    Log::Error("Asset file " + file + " must hold an object");
    return nullptr;
  }
  const auto& object = data->as_object();
  const auto* typeName = object.if_contains("type");
  if (typeName == nullptr || !typeName->is_string()) {
    Log::Error("Asset file " + file + " has no \"type\"");
    return nullptr;
  }
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* info = registry.Find(std::string_view(typeName->get_string()));
  if (info == nullptr || !info->createAsset) {
    Log::Error("Asset file " + file + ": unknown asset type \"" + std::string(typeName->get_string()) + "\"");
    return nullptr;
  }
  std::unique_ptr<Asset> asset = info->createAsset();
  asset->path = key;
  asset->name = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
  Asset* raw = asset.get();
  // Entered before its fields are read, so assets that refer to each other in a ring still load.
  Cache()[key] = std::move(asset);

  FieldReadContext context;
  context.file = file;
  context.location = "asset " + key;
  // If A refers to B and B back to A, the inner call finds A in the map and returns it, though A's
  // remaining fields are not read yet.
  context.loadAsset = [](const std::string& other, const std::type_info&) { return LoadAny(other); };
  for (const auto& [field, value] : object) {
    if (field == "type") continue;
    const FieldInfo* fieldInfo = registry.FindField(*info, field);
    context.field = std::string(field);
    if (fieldInfo == nullptr) {
      context.Error("is not a field of " + info->name);
      continue;
    }
    fieldInfo->read(*raw, value, context);
  }
  // Runs after the loop over the fields, so the asset can derive data from them.
  raw->OnLoaded();
  return raw;
}

}  // namespace engine

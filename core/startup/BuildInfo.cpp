/*
 * Answers what build is running, from two sources. In the Keelset namespace, Current() looks up a
 * typed asset through FindAsset, and ApplicationInfo reads text files through ReadTextResource.
 * The global ApplicationInfo is a thin view over the assets and copies values out of them. The two
 * classes share a name, so the unqualified name means the text reader inside Keelset and the asset
 * view outside it.
 */
#include "core/startup/BuildInfo.h"

#include <optional>

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/storage/Files.h"

namespace Keelset {

namespace {

// The caller passes in its own static cache. A failed cast leaves that cache empty, so the next
// call looks the asset up again.
template <class T>
const T* FindAsset(Ref<T>& cache, const char* name) {
  if (T* found = cache.get()) return found;
  // Asked for without the loader's missing-file error: a build without the asset is a normal state.
  if (!Assets::Exists(name)) return nullptr;
  cache = dynamic_cast<T*>(Assets::LoadAny(name));
  return cache.get();
}

std::string ReadTextResource(std::optional<std::string>& cache, const char* name) {
  if (!cache) {
    std::string text;
    const std::string file = ContentRoot::FileOf(name, ".txt");
    // The fallback is cached like real text, so a file that appears later in the run is not
    // noticed.
    cache = Files::Exists(file) && Files::ReadAllText(file, text) && !text.empty() ? text : "Not Found";
  }
  return *cache;
}

}  // namespace

const BuildInfo* BuildInfo::Current() {
  static Ref<BuildInfo> current;
  return FindAsset(current, BUILD_INFO_NAME);
}

const VersionInfo* VersionInfo::Current() {
  static Ref<VersionInfo> current;
  return FindAsset(current, VERSION_INFO_NAME);
}

std::string ApplicationInfo::bundleVersion() {
  static std::optional<std::string> version;
  return ReadTextResource(version, versionFile);
}

std::string ApplicationInfo::buildTime() {
  static std::optional<std::string> time;
  return ReadTextResource(time, buildTimeFile);
}

}  // namespace Keelset

std::string ApplicationInfo::bundleVersion() {
  const Keelset::VersionInfo* info = Keelset::VersionInfo::Current();
  return info != nullptr ? info->version : std::string();
}

std::string ApplicationInfo::buildTime() {
  const Keelset::BuildInfo* info = Keelset::BuildInfo::Current();
  return info != nullptr ? info->buildTime : std::string();
}

std::vector<std::string> ApplicationInfo::levelNames() {
  const Keelset::BuildInfo* info = Keelset::BuildInfo::Current();
  return info != nullptr ? info->levelNames : std::vector<std::string>();
}

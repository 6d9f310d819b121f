#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/content/Asset.h"

namespace Keelset {

// What the build recorded about itself, read from the content asset "BuildInfo".
class BuildInfo : public Asset {
 public:
  static constexpr const char* BUILD_INFO_NAME = "BuildInfo";

  std::string builtByUser;
  std::string buildTime;
  std::vector<std::string> levelNames;  // the build's scenes, in build order
  std::vector<std::string> levelPaths;  // their paths, index for index
  std::string scriptingSymbols;

  // None while the asset is missing or of another type; each call tries again until one is found.
  static const BuildInfo* Current();
};

class VersionInfo : public Asset {
 public:
  static constexpr const char* VERSION_INFO_NAME = "VersionInfo";

  std::string version;  // the bundle version
  std::string buildNumber;

  static const VersionInfo* Current();
};

// The version and build time from the text resources "bundle-version" and "build-time", read once each;
// "Not Found" for a missing or empty text.
class ApplicationInfo {
 public:
  static constexpr const char* folder = "Resources";
  static constexpr const char* assets = "Assets";
  static constexpr const char* versionFile = "bundle-version";
  static constexpr const char* buildTimeFile = "build-time";

  static std::string bundleVersion();
  static std::string buildTime();
};

BOOST_DESCRIBE_STRUCT(BuildInfo, (), (builtByUser, buildTime, levelNames, levelPaths, scriptingSymbols))
BOOST_DESCRIBE_STRUCT(VersionInfo, (), (version, buildNumber))

}  // namespace Keelset

// The game's view of the build information assets; "" where they are missing.
class ApplicationInfo {
 public:
  static constexpr const char* ASSETS_FOLDER = "Assets";
  static constexpr const char* RESOURCES_FOLDER = "Resources";

  static std::string bundleVersion();
  static std::string buildTime();
  static std::vector<std::string> levelNames();
};

#pragma once

#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game's content lives (levels, scenes, data assets). Paths inside it use "/" and no extension.
class ContentRoot {
 public:
  static void Set(std::string folder);
  static const std::string& Get();
  // The file of a content path with the given extension, e.g. ("Scenes/Start", ".scene.json"), normalised.
  // "" (logged) when the path would lead outside the content root ("../", an absolute path) or holds a NUL,
  // which the system would read as the end of the name.
  static std::string FileOf(std::string_view contentPath, std::string_view extension);
  // Reads and parses a content JSON file (trailing commas and comments allowed, nesting bounded). Logs what
  // is wrong, naming the file, and gives none; also for "" (a path FileOf refused, already logged) and for
  // what is not a regular file, which is refused without waiting on it.
  static std::optional<boost::json::value> ReadJson(const std::string& file);
};

}  // namespace engine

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
  // The file of a content path with the given extension, e.g. ("Scenes/Start", ".scene.json").
  static std::string FileOf(std::string_view contentPath, std::string_view extension);
  // Reads and parses a content JSON file (trailing commas and comments allowed, nesting bounded). Logs what
  // is wrong, naming the file, and gives none.
  static std::optional<boost::json::value> ReadJson(const std::string& file);
};

}  // namespace engine

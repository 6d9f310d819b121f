#include "engine/content/ContentRoot.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

namespace engine {

namespace {
std::string& Root() {
  static std::string root = "content";
  return root;
}
}  // namespace

void ContentRoot::Set(std::string folder) { Root() = std::move(folder); }

const std::string& ContentRoot::Get() { return Root(); }

std::string ContentRoot::FileOf(std::string_view contentPath, std::string_view extension) {
  return Root() + "/" + std::string(contentPath) + std::string(extension);
}

std::optional<boost::json::value> ContentRoot::ReadJson(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Content file not found: " + file);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  boost::json::value value;
  std::string error;
  if (!ParseJson(text.str(), value, error, JsonParseOptions{true, 64})) {
    Log::Error("Content file " + file + " is not valid JSON: " + error);
    return std::nullopt;
  }
  return value;
}

}  // namespace engine

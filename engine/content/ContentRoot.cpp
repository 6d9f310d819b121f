#include "engine/content/ContentRoot.h"

#include <boost/json/parse.hpp>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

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
  boost::json::parse_options options;
  options.allow_trailing_commas = true;
  options.allow_comments = true;
  options.max_depth = 64;
  boost::system::error_code error;
  boost::json::value value = boost::json::parse(text.str(), error, {}, options);
  if (error) {
    Log::Error("Content file " + file + " is not valid JSON: " + error.message());
    return std::nullopt;
  }
  return value;
}

}  // namespace engine

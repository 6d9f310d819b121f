/*
 * Maps content paths to files under one root folder and reads JSON from them. FileOf answers a
 * refused path with an empty string and ReadJson turns that into an empty result, so the two can
 * be chained without a check in between. The root is shared by the whole process, and changing it
 * affects only names built afterwards.
 */
#include "engine/content/ContentRoot.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/storage/Files.h"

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
  std::string joined;
  joined.reserve(contentPath.size() + extension.size());
  joined.append(contentPath).append(extension);
  if (joined.find('\0') != std::string::npos) {
    std::string shown = joined;
    // Shown as "?" so that the whole path stays readable in the log.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    Log::Error("Content path '" + shown + "' holds a NUL character; refused");
    return {};
  }
  // Lexical, so the answer is the same whether or not the file exists.
  const std::filesystem::path relative = std::filesystem::path(joined).lexically_normal();
  // Normalising has already folded inner steps, so a leading ".." is the one left to look for:
  // "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b" and is refused.
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
    Log::Error("Content path '" + joined + "' leads outside the content folder " + Root() + "; refused");
    return {};
  }
  return Root() + "/" + relative.string();
}

std::optional<boost::json::value> ContentRoot::ReadJson(const std::string& file) {
  if (file.empty()) return std::nullopt;
  std::string text;
  if (!Files::Exists(file)) {
    Log::Error("Content file not found: " + file);
    return std::nullopt;
  }
  // Opens without blocking and refuses what is not a regular file, so a FIFO cannot hang the load.
  if (!Files::ReadAllText(file, text)) return std::nullopt;
  boost::json::value value;
  std::string error;
  if (!ParseJson(text, value, error, JsonParseOptions{true, 64})) {
    Log::Error("Content file " + file + " is not valid JSON: " + error);
    return std::nullopt;
  }
  return value;
}

}  // namespace engine

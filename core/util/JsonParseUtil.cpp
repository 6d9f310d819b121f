/*
 * Passes text to the JSON reader and logs its error; callers get the root either way, without an
 * error flag.
 */
#include "core/util/JsonParseUtil.h"

#include <string>

#include "core/logging/D.h"

namespace JsonParseUtil {

engine::JsonNode Parse(std::string_view text) {
  std::string error;
  engine::JsonNode root = engine::JsonNode::Parse(text, &error);
  if (!error.empty()) D::Error("Json", "Could not parse JSON:", error);
  return root;
}

}  // namespace JsonParseUtil

#pragma once

#include <string_view>

#include "engine/json/JsonNode.h"

namespace JsonParseUtil {

// The tolerant document reader's root node (trailing commas allowed; missing members read as empty).
// A text that does not parse is logged and gives an empty node.
engine::JsonNode Parse(std::string_view text);

}  // namespace JsonParseUtil

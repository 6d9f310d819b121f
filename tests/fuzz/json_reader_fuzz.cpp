// The tolerant document reader over any bytes: it either refuses the text with a reason or gives a tree
// that every accessor can walk, and what it writes reads back as the same tree, compact or indented.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/JsonNode.h"
#include "engine/json/JsonText.h"
#include "support/FuzzSupport.h"

namespace {

void Walk(const engine::JsonNode& node, int depth) {
  (void)node.AsString();
  (void)node.AsInt();
  (void)node.AsLong();
  (void)node.AsFloat();
  (void)node.AsDouble();
  (void)node.AsBool();
  if (depth > 70) return;  // the reader refuses deeper documents; this only bounds the walk
  for (const std::string& key : node.Keys()) Walk(node[key], depth + 1);
  for (std::size_t i = 0; i < node.Count() && node.IsArray(); ++i) Walk(node[i], depth + 1);
  (void)node["missing"][3].AsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  const engine::JsonNode root = engine::JsonNode::Parse(text, &error);
  if (!error.empty()) {
    FUZZ_CHECK(root.IsNull(), "a refused document gives an empty node");
    return 0;
  }
  Walk(root, 0);
  const std::string compact = root.ToString();
  const std::string pretty = root.ToString(true);
  FUZZ_CHECK(engine::IsValidUtf8(compact) && engine::IsValidUtf8(pretty), "what is written is valid UTF-8");
  // Invalid UTF-8 is replaced as it is written, which may make two keys one: from then on the text is
  // its own fixed point. Text that was valid to begin with reads back exactly.
  std::string again;
  const std::string rewritten = engine::JsonNode::Parse(compact, &again).ToString();
  FUZZ_CHECK(again.empty(), "compact text reads back");
  FUZZ_CHECK(rewritten == compact || !engine::IsValidUtf8(text), "compact text reads back as the same tree");
  FUZZ_CHECK(engine::JsonNode::Parse(rewritten, &again).ToString() == rewritten, "a rewritten text is stable");
  FUZZ_CHECK(engine::JsonNode::Parse(pretty, &again).ToString() == rewritten && again.empty(),
             "indented text reads back as the compact one does");

  // The strict reader accepts no more than the tolerant one; the line finder sees every document.
  boost::json::value strict;
  engine::JsonNumberLines lines;
  if (engine::ParseJson(text, strict, error, engine::JsonParseOptions{.numberLines = &lines}))
    FUZZ_CHECK(engine::JsonNode(strict).ToString() == compact, "strict and tolerant readers agree");
  return 0;
}

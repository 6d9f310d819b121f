#include <string>

#include "engine/core/Log.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"

namespace engine::json_detail {

namespace {
std::string Named(const std::string& path) { return path.empty() ? std::string("(root)") : path; }
}  // namespace

void WarnNonFinite(const std::string& path) {
  Log::Warning("JSON has no NaN or infinity: wrote 0 for '" + Named(path) + "'");
}

void WarnNotApplied(const std::string& path, const boost::json::value& got, std::string_view expected,
                    ReadStatus status) {
  std::string why;
  if (status == ReadStatus::OutOfRange) {
    std::string text;
    AppendJsonValue(text, got);
    why = "holds " + text + ", out of range for this field";
  } else {
    why = "has the wrong kind (" + std::string(JsonKindName(got)) + ", want " + std::string(expected) + ")";
  }
  // A bad element keeps the whole list: name the list, not the element.
  std::string kept = path;
  while (!kept.empty() && kept.back() == ']') kept.erase(kept.rfind('['));
  Log::Warning("JSON member '" + Named(path) + "' " + why + "; '" + Named(kept) + "' keeps its value");
}

bool ParseRecordText(std::string_view text, boost::json::value& out, const std::string& typeName) {
  std::string error;
  if (ParseJson(text, out, error)) return true;
  Log::Error("Invalid JSON for " + typeName + " (" + error + "); nothing was applied");
  return false;
}

void ErrorNotAnObject(const boost::json::value& value, const std::string& typeName) {
  Log::Error("JSON for " + typeName + " is " + std::string(JsonKindName(value)) +
             ", not an object; nothing was applied");
}

}  // namespace engine::json_detail

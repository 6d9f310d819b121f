/*
 * Holds the logging and text parsing that record reading and writing need but that do not depend
 * on the record's type, so the templates can call them as ordinary functions. Messages name the
 * source or the member path, or both.
 */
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

// The outcome wording follows the path's last character: a refused "items[2]" was left out of its
// list, while a refused "items[2].hp" kept its value.
void LogNotApplied(const ReadContext& cx, const boost::json::value& got, std::string_view expected,
                     field_rules::ReadStatus status) {
  std::string outcome;
  if (status == field_rules::ReadStatus::Replaced)
    outcome = "kept";
  else if (!cx.path.empty() && cx.path.back() == ']')
    outcome = "left out of the list";
  else
    outcome = "kept its value";
  const std::string text = cx.source + ": member '" + Named(cx.path) + "' " +
                           field_rules::RefusalText(status, got, expected) + "; " + outcome;
  if (status == field_rules::ReadStatus::Replaced)
    Log::Warning(text);
  else
    Log::Error(text);
}

// Parses with default options, so comments and trailing commas are refused here, while invalid
// UTF-8 inside strings is let through.
bool ParseRecordText(std::string_view text, boost::json::value& out, const std::string& source) {
  std::string error;
  if (ParseJson(text, out, error)) return true;
  Log::Error("Invalid JSON for " + source + " (" + error + "); nothing was applied");
  return false;
}

void ErrorNotAnObject(const boost::json::value& value, const std::string& source) {
  Log::Error("JSON for " + source + " is " + std::string(JsonKindName(value)) +
             ", not an object; nothing was applied");
}

}  // namespace engine::json_detail

/*
 * Words a read status as the end of a log sentence that starts with the field's name.
 */
#include "engine/json/FieldRules.h"

namespace engine::field_rules {

std::string RefusalText(ReadStatus status, const boost::json::value& got, std::string_view expected) {
  switch (status) {
    case ReadStatus::Ok:
      return "was read";
    case ReadStatus::Replaced:
      return "held invalid UTF-8; the bad sequences were replaced";
    case ReadStatus::OutOfRange: {
      std::string text;
      AppendJsonValue(text, got);
      return "holds " + text + ", out of range for this field";
    }
    // Leaves the switch so the final return also serves a status outside the listed ones.
    case ReadStatus::WrongKind:
      break;
  }
  return "has the wrong kind (" + std::string(JsonKindName(got)) + ", want " + std::string(expected) + ")";
}

}  // namespace engine::field_rules

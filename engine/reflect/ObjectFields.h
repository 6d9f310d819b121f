#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// An object's registered fields as one JSON object text, by field name. With leaveOutNull, fields that
// write as null (references, which have no text form at run time) are left out, so reading the text back
// keeps their targets.
std::string WriteFieldsJson(const Object& object, bool leaveOutNull);

enum class ReadFieldsResult { Read, FieldErrors, UnknownType, NotAnObject };
// Overwrites the fields named in a JSON object text; names that are not fields are passed over. Field
// errors are logged as they are met, against file and location.
ReadFieldsResult ReadFieldsJson(Object& object, const std::string& json, const std::string& file,
                                const std::string& location);

}  // namespace engine

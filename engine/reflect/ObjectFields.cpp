/*
 * Turns an object's registered fields into JSON text and back, using the type registry to find the
 * fields and each field's own read and write functions to convert them. Both directions depend on
 * the object's exact dynamic type being registered: without it, writing gives an empty object and
 * reading gives UnknownType.
 */
#include "engine/reflect/ObjectFields.h"

#include <boost/json.hpp>

#include "engine/json/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

std::string WriteFieldsJson(const Object& object, bool leaveOutNull) {
  const TypeRegistry& registry = TypeRegistry::Get();
  boost::json::object out;
  if (const TypeInfo* info = registry.TypeOf(object))
    for (const FieldInfo* field : registry.AllFields(*info)) {
      boost::json::value value = field->write(object);
      // Fields arrive bases first, so when a derived type repeats a name its value replaces the
      // base's, the same field FindField picks when reading.
      if (!leaveOutNull || !value.is_null()) out[field->name] = std::move(value);
    }
  std::string text;
  AppendJsonValue(text, out);
  return text;
}

ReadFieldsResult ReadFieldsJson(Object& object, const std::string& json, const std::string& file,
                                const std::string& location) {
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* info = registry.TypeOf(object);
  if (info == nullptr) return ReadFieldsResult::UnknownType;
  boost::json::value data;
  std::string error;
  if (!ParseJson(json, data, error) || !data.is_object()) return ReadFieldsResult::NotAnObject;
  FieldReadContext context;
  context.file = file;
  context.location = location;
  for (const auto& [key, value] : data.as_object()) {
    const FieldInfo* field = registry.FindField(*info, key);
    if (field == nullptr) continue;
    context.field = std::string(key);
    field->read(object, value, context);
  }
  // Fields read before or after a failing one stay applied; FieldErrors does not undo them.
  return context.errors == 0 ? ReadFieldsResult::Read : ReadFieldsResult::FieldErrors;
}

}  // namespace engine

#include "core/save/Save.h"

#include <boost/json.hpp>

#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

std::string Save::SaveToJson() const {
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* info = registry.TypeOf(*this);
  boost::json::object out;
  if (info != nullptr)
    for (const FieldInfo* field : registry.AllFields(*info)) out[field->name] = field->write(*this);
  std::string text;
  AppendJsonValue(text, out);
  return text;
}

bool Save::LoadFromJson(const std::string& json) {
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* info = registry.TypeOf(*this);
  if (info == nullptr) {
    D::Error("SaveResume", "No stored fields known for", TypeNameOf(*this), gameObject());
    return false;
  }
  boost::json::value data;
  std::string error;
  if (!ParseJson(json, data, error) || !data.is_object()) {
    D::Error("SaveResume", "Not a JSON object:", json, gameObject());
    return false;
  }
  FieldReadContext context;
  context.file = "save data";
  context.location = gameObject()->name;
  for (const auto& [key, value] : data.as_object()) {
    const FieldInfo* field = registry.FindField(*info, key);
    if (field == nullptr) continue;
    context.field = std::string(key);
    field->read(*this, value, context);
  }
  return context.errors == 0;
}

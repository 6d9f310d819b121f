#include "logic/sensors/Sensor.h"

#include <boost/json.hpp>

#include "core/logging/D.h"
#include "engine/json/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

bool Sensor::AreConditionsMet() {
  D::Error("Unimplemented", TypeNameOf(*this), "AreConditionsMet", gameObject());
  return false;
}

std::string Sensor::ToJson() const {
  const TypeRegistry& registry = TypeRegistry::Get();
  boost::json::object out;
  if (const TypeInfo* info = registry.TypeOf(*this))
    for (const FieldInfo* field : registry.AllFields(*info)) {
      boost::json::value value = field->write(*this);
      // References have no text form at run time; left out, they keep their targets when read back.
      if (!value.is_null()) out[field->name] = std::move(value);
    }
  std::string text;
  AppendJsonValue(text, out);
  return text;
}

bool Sensor::FromJson(const std::string& json) {
  const TypeRegistry& registry = TypeRegistry::Get();
  const TypeInfo* info = registry.TypeOf(*this);
  if (info == nullptr) {
    D::Error("Sensor", "No stored fields known for", TypeNameOf(*this), gameObject());
    return false;
  }
  boost::json::value data;
  std::string error;
  if (!ParseJson(json, data, error) || !data.is_object()) {
    D::Error("Sensor", "Not a JSON object:", json, gameObject());
    return false;
  }
  FieldReadContext context;
  context.file = "sensor JSON";
  context.location = gameObject()->name;
  for (const auto& [key, value] : data.as_object()) {
    const FieldInfo* field = registry.FindField(*info, key);
    if (field == nullptr) continue;
    context.field = std::string(key);
    field->read(*this, value, context);
  }
  return context.errors == 0;
}

}  // namespace GameLogic

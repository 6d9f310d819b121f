#include "logic/sensors/Sensor.h"

#include "core/logging/D.h"
#include "core/save/FieldsJson.h"
#include "engine/reflect/ObjectFields.h"
#include "engine/reflect/TypeRegistry.h"

namespace GameLogic {

bool Sensor::AreConditionsMet() {
  D::Error("Unimplemented", TypeNameOf(*this), "AreConditionsMet", gameObject());
  return false;
}

// References have no text form at run time; left out, they keep their targets when read back.
std::string Sensor::ToJson() const { return WriteFieldsJson(*this, true); }

bool Sensor::FromJson(const std::string& json) { return LoadFieldsFromJson(*this, json, "Sensor", "sensor JSON"); }

}  // namespace GameLogic

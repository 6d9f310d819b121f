/*
 * Fills an object's fields from JSON and reduces the outcome to true or false.
 */
#include "core/save/FieldsJson.h"

#include "core/logging/D.h"
#include "engine/reflect/ObjectFields.h"

bool LoadFieldsFromJson(Object& object, const std::string& json, const char* category, const char* file) {
  Component* component = dynamic_cast<Component*>(&object);
  // Only a component has an owner; for other objects the reader gets an empty name.
  GameObject* owner = component != nullptr ? component->gameObject() : nullptr;
  switch (ReadFieldsJson(object, json, file, owner != nullptr ? owner->name : std::string())) {
    case ReadFieldsResult::Read:
      return true;
    case ReadFieldsResult::FieldErrors:
      return false;
    case ReadFieldsResult::UnknownType:
      // The owner goes last so that D makes it the line's context.
      D::Error(category, "No stored fields known for", TypeNameOf(object), owner);
      return false;
    case ReadFieldsResult::NotAnObject:
      D::Error(category, "Not a JSON object:", json, owner);
      return false;
  }
  return false;
}

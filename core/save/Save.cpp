/*
 * Both directions go through the registered fields, so an unregistered member is neither written
 * nor restored.
 */
#include "core/save/Save.h"

#include "core/save/FieldsJson.h"
#include "engine/reflect/ObjectFields.h"

std::string Save::SaveToJson() const { return WriteFieldsJson(*this, false); }

bool Save::LoadFromJson(const std::string& json) { return LoadFieldsFromJson(*this, json, "SaveResume", "save data"); }

#pragma once

#include <string>

#include "core/Prelude.h"

// Overwrites an object's registered fields from a JSON object text, logging under category what makes the
// text unusable; false then, or when a field did not read.
bool LoadFieldsFromJson(Object& object, const std::string& json, const char* category, const char* file);

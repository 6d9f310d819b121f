/*
 * Reads and writes developer switches through one shared key builder, taking any nonzero stored
 * int as on.
 */
#include "devtools/DebugSettings.h"

#include "engine/storage/StoredSettings.h"

bool DebugSettings::Get(std::string_view switchName) { return engine::StoredSettings::GetInt(KeyOf(switchName), 0) != 0; }

void DebugSettings::Set(std::string_view switchName, bool on) {
  engine::StoredSettings::SetInt(KeyOf(switchName), on ? 1 : 0);
}

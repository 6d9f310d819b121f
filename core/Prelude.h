#pragma once

// Game code reads the platform layer's names unqualified, the way its components are written.
#include "engine/Engine.h"

using namespace engine;  // NOLINT(google-global-names-in-headers)

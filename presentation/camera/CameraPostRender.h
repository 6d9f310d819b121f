#pragma once

#include "core/Prelude.h"

// A marker on cameras that scenes look for; it does nothing itself.
class CameraPostRender : public Component {};

#pragma once

#include <string>

#include "core/Prelude.h"

// Copies a figure object and its children under `parent`: the pose, and the figure's own parts (followers,
// pens, symbols and line renderers, with their references into the copied tree pointed at the copies).
// Other components are not copied. The copy is named `name` and wakes as it is made.
GameObject* CloneFigureObject(GameObject* source, Transform* parent, const std::string& name);

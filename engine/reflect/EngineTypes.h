#pragma once

namespace engine {

// Registers the platform's own component and asset types for scene files and data assets.
void RegisterEngineTypes();

}  // namespace engine

#pragma once

// Registers the SDK bridge's component and the operations the engine delivers to it by name. Part of the
// content type list; the bridge's own tests call it alone.
void RegisterSdkTypes();

#pragma once

// The wheel level select's types and the operations its bookmarks and menus call by name.
void RegisterLevelSelectTypes();

#include "frontend/menus/PauseMenuController.h"

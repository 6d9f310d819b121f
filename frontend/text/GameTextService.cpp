#include "frontend/text/GameTextService.h"

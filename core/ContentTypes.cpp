#include "core/ContentTypes.h"

void RegisterContentTypes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterCoreTypes();
  RegisterLogicTypes();
}

/*
 * Builds the Android platform object lazily; a reset destroys it, so references from `Instance`
 * then dangle.
 */
#include "platform/sdk/facade/JxPlatform.h"

#include "platform/sdk/facade/JxPlatformAndroid.h"

namespace Pelm {

IPelm& JxPlatform::Instance() {
  if (!_instance) _instance = std::make_unique<JxPlatformAndroid>();
  return *_instance;
}

void JxPlatform::ResetRunState() {
  _instance.reset();
  pcDebug = false;
}

}  // namespace Pelm

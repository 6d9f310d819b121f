/*
 * Builds the one DeviceUtils object on the first Instance call.
 */
#include "platform/services/device/DeviceUtils.h"

DeviceUtils& DeviceUtils::Instance() {
  static DeviceUtils instance;
  return instance;
}

#pragma once

#include "engine/math/Quaternion.h"

namespace engine {

// The device's gyroscope. A desktop has none: it reports unsupported and a neutral (identity) attitude, also
// when enabled. A host with a sensor sets the attitude.
class Gyroscope {
 public:
  static bool isSupported();
  static void SetSupported(bool supported);
  static bool enabled();
  static void SetEnabled(bool enabled);
  // Identity unless the device is supported, enabled and a host has reported one.
  static Quaternion attitude();
  static void SetAttitude(const Quaternion& attitude);
  static void Reset();
};

}  // namespace engine

#pragma once

// The device facade. Without a device platform (this build) it answers with the neutral values.
class DeviceUtils {
 public:
  static DeviceUtils& Instance();

  bool IsHeadPhonePluggedIn() const { return false; }
  float GetVolume() const { return 1.0f; }

 private:
  DeviceUtils() = default;
};

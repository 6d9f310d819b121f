#pragma once

// What the game asks of the device's display, and its size. The platform layer has no application
// settings yet; the game keeps them here until it does.
class DisplaySettings {
 public:
  static constexpr int NEVER_SLEEP = -1;
  static constexpr int SYSTEM_SETTING = -2;

  static inline int targetFrameRate = -1;  // -1: the platform's default
  static inline int sleepTimeout = SYSTEM_SETTING;
  // Pixels.
  static inline int screenWidth = 1080;
  static inline int screenHeight = 1920;
};

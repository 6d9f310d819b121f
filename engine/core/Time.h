#pragma once

namespace engine {

struct TimeState {
  int frameCount = 0;
  float time = 0.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float unscaledTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0.0f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float realtimeSinceStartup = 0.0f;
  float levelLoadTime = 0.0f;
  bool inFixedStep = false;
};

// The frame clock. Only the runtime advances it, by an explicit delta per frame, so runs under test
// are deterministic; nothing here reads the wall clock.
class Time {
 public:
  static int frameCount() { return _s.frameCount; }
  static float time() { return _s.time; }
  // Inside a fixed step this is the fixed delta, as fixed-step code expects.
  static float deltaTime() { return _s.inFixedStep ? _s.fixedDeltaTime : _s.deltaTime; }
  static float unscaledDeltaTime() { return _s.unscaledDeltaTime; }
  static float unscaledTime() { return _s.unscaledTime; }
  static float fixedDeltaTime() { return _s.fixedDeltaTime; }
  static float fixedTime() { return _s.fixedTime; }
  static float timeScale() { return _s.timeScale; }
  static float maximumDeltaTime() { return _s.maximumDeltaTime; }
  static float realtimeSinceStartup() { return _s.realtimeSinceStartup; }
  static float timeSinceLevelLoad() { return _s.time - _s.levelLoadTime; }
  static bool inFixedTimeStep() { return _s.inFixedStep; }

  // 0 freezes scaled time; updates still run.
  static void SetTimeScale(float scale) { _s.timeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetFixedDeltaTime(float delta) { _s.fixedDeltaTime = delta > 0.0f ? delta : _s.fixedDeltaTime; }
  static void SetMaximumDeltaTime(float delta) { _s.maximumDeltaTime = delta; }

 private:
  friend class Runtime;
  using State = TimeState;
  static inline State _s{};
};

}  // namespace engine

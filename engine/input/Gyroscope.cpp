/*
 * Keeps one process-wide sensor state that a host writes and game code reads. The stored attitude
 * survives disabling and shows again once both flags are set.
 */
#include "engine/input/Gyroscope.h"

namespace engine {

namespace {

struct State {
  bool supported = false;
  bool enabled = false;
  Quaternion attitude = Quaternion::identity;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool Gyroscope::isSupported() { return S().supported; }
void Gyroscope::SetSupported(bool supported) { S().supported = supported; }
bool Gyroscope::enabled() { return S().enabled; }
void Gyroscope::SetEnabled(bool enabled) { S().enabled = enabled; }

Quaternion Gyroscope::attitude() {
  const State& s = S();
  return s.supported && s.enabled ? s.attitude : Quaternion::identity;
}

// Normalized once on the way in, so attitude() can return it as stored.
void Gyroscope::SetAttitude(const Quaternion& attitude) { S().attitude = attitude.normalized(); }

void Gyroscope::Reset() { S() = State{}; }

}  // namespace engine

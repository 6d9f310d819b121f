/*
 * Keeps timed samples in a ring and reads a slope from its two ends.
 */
#include "movers/motion/Momentum.h"

void Momentum::Push(float time, float value) {
  if (_count == CAPACITY) {
    _head = (_head + 1) % CAPACITY;
    --_count;
  }
  _history[(_head + _count) % CAPACITY] = Datum{time, value};
  ++_count;
}

void Momentum::AddDatum(float time, float value) {
  Push(time, value);
  while (_count > 0 && time - oldest().time > _historyDuration) {
    _head = (_head + 1) % CAPACITY;
    --_count;
  }
}

float Momentum::GetMomentum(float now) {
  if (_count == 0) return 0.0f;
  // A second read at the same time would only repeat the newest sample.
  if (newest().time != now) Push(now, newest().val);
  // Samples (1.0 s, 2) and (1.1 s, 2.5) read at 1.1 give 0.5 / 0.1 = 5; read at 1.2 they give 0.5
  // / 0.2 = 2.5.
  const float dv = newest().val - oldest().val;
  const float dt = newest().time - oldest().time;
  if (dv == 0.0f || dt == 0.0f) return 0.0f;
  return dv / dt;
}

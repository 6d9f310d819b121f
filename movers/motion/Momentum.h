#pragma once

#include <array>
#include <cstddef>

// The average rate of change of a value over its last 0.2 s. Samples sit in a fixed ring: a full ring
// drops its oldest sample, so no amount of feeding or reading grows it.
class Momentum {
 public:
  struct Datum {
    float time = 0.0f;
    float val = 0.0f;
  };
  static constexpr std::size_t CAPACITY = 500;

  // Appends, then drops samples more than the history's duration older than this one.
  void AddDatum(float time, float value);
  // (newest - oldest) / their time apart, after noting the newest value again at `now`; 0 without samples
  // or when either difference is 0.
  float GetMomentum(float now);
  void ClearMomentum() { _count = 0; }

  std::size_t count() const { return _count; }
  const Datum& oldest() const { return _history[_head]; }
  const Datum& newest() const { return _history[(_head + _count - 1) % CAPACITY]; }
  float historyDuration() const { return _historyDuration; }

 private:
  void Push(float time, float value);

  std::array<Datum, CAPACITY> _history{};
  std::size_t _head = 0;  // index of the oldest sample
  std::size_t _count = 0;
  float _historyDuration = 0.2f;
};

#pragma once

#include "core/startup/GameStart.h"

// Fast-forwards for the life of the guard and puts the flag back as it was.
class ScopedFastForward {
 public:
  explicit ScopedFastForward(bool on = true) : _was(GameStart::FASTFORWARD) { GameStart::FASTFORWARD = on; }
  ~ScopedFastForward() { GameStart::FASTFORWARD = _was; }
  ScopedFastForward(const ScopedFastForward&) = delete;
  ScopedFastForward& operator=(const ScopedFastForward&) = delete;

 private:
  bool _was;
};

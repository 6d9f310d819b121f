#pragma once

#include "core/RunFlags.h"

// Fast-forwards for the life of the guard and puts the flag back as it was.
class ScopedFastForward {
 public:
  explicit ScopedFastForward(bool on = true) : _was(RunFlags::FASTFORWARD) { RunFlags::FASTFORWARD = on; }
  ~ScopedFastForward() { RunFlags::FASTFORWARD = _was; }
  ScopedFastForward(const ScopedFastForward&) = delete;
  ScopedFastForward& operator=(const ScopedFastForward&) = delete;

 private:
  bool _was;
};

#pragma once

#include "core/RunFlags.h"

// Sets the fast-forward flag for its scope and puts back what it found, also when an assertion leaves early.
class ScopedFastForward {
 public:
  explicit ScopedFastForward(bool on = true) : _was(RunFlags::FASTFORWARD) { RunFlags::FASTFORWARD = on; }
  ~ScopedFastForward() { RunFlags::FASTFORWARD = _was; }
  ScopedFastForward(const ScopedFastForward&) = delete;
  ScopedFastForward& operator=(const ScopedFastForward&) = delete;

 private:
  bool _was;
};

#pragma once

#include "core/RunFlags.h"

// Sets the fast-forward flag while it lives and puts back what was there.
class FastForwardScope {
 public:
  explicit FastForwardScope(bool on = true) : _was(RunFlags::FASTFORWARD) { RunFlags::FASTFORWARD = on; }
  ~FastForwardScope() { RunFlags::FASTFORWARD = _was; }
  FastForwardScope(const FastForwardScope&) = delete;
  FastForwardScope& operator=(const FastForwardScope&) = delete;

 private:
  bool _was;
};

/*
 * Notes the time and the frame at the start, then compares against the chosen one on each Tick.
 */
#include "logic/nodes/general/Delay.h"

#include "engine/core/ToText.h"

namespace GameLogic {

void Delay::OnExecute() {
  _startTime = Time::time();
  _startFrame = Time::frameCount();
}

void Delay::Tick() {
  // Seconds end on reaching the value, frames only on passing it: a delay of 2 frames begun at
  // frame 10 is done at frame 13.
  const bool done = timeUnits == TimeUnit::Seconds ? Time::time() - _startTime >= time
                                                   : static_cast<float>(Time::frameCount() - _startFrame) > time;
  if (done) Finish();
}

std::string Delay::info() const {
  return "Delay " + ToText(time) + " " + (timeUnits == TimeUnit::Seconds ? "s" : "fr");
}

}  // namespace GameLogic

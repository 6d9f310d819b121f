#pragma once

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Waits a number of seconds of scaled game time, or a number of frames.
class Delay : public TaskNode {
 public:
  enum class TimeUnit { Seconds = 0, Frames = 1 };

  float time = 1.0f;
  TimeUnit timeUnits = TimeUnit::Seconds;

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override { Finish(); }
  std::string info() const override;

 private:
  float _startTime = 0.0f;
  int _startFrame = 0;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(Delay::TimeUnit, Seconds, Frames)
BOOST_DESCRIBE_STRUCT(Delay, (), (time, timeUnits))
}  // namespace GameLogic

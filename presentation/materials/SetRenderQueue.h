#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Sets the render queue of the own materials of every renderer below its object.
class SetRenderQueue : public Component {
 public:
  bool SetQueueOnWake = true;
  int queueValue = 0;

  void Awake() override;
  void SetQueue(int newQueue);
};

BOOST_DESCRIBE_STRUCT(SetRenderQueue, (), (SetQueueOnWake, queueValue))

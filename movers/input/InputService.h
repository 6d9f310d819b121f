#pragma once

#include <boost/describe.hpp>

#include "core/services/Service.h"
#include "movers/input/MouseInput.h"
#include "movers/input/TouchInput.h"

// The scene's input service: each frame the mouse and the finger are read and dispatched (while input is
// enabled), then the time-scale keys.
class InputService : public Service<InputService> {
 public:
  MouseInput mouseInput;
  KeyboardInput keyboardInput;
  TouchInput touchInput;

  void Start() override;
  void Update() override;

  void Enable() { _enabledInput = true; }
  // Every owner of a touch is told it ended, at once.
  void Disable();
  bool isEnabled() const { return _enabledInput; }

 private:
  bool _enabledInput = true;
};

BOOST_DESCRIBE_STRUCT(TouchInput, (), (interactionOnMove, tapSettings, _touchableLayer))
BOOST_DESCRIBE_STRUCT(InputService, (), (touchInput))

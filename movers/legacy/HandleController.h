#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"

// The handles of a legacy piece: their clip plays forwards to retract them while the piece's driver is
// disabled and backwards to bring them out again. The first two frames of a scene are silent.
class HandleController : public Component {
 public:
  static constexpr const char* _animationName = "HandleAnimation";

  Ref<Animation> handleAnimation;
  std::string expandAudioEvent = "handle_default_expand";
  std::string retractAudioEvent = "handle_default_retract";

  void Start() override { _frameCount = 0; }
  void LateUpdate() override;

  // Reacts only to a change of the requested state.
  void UpdateVisuals(bool driverDisabled);
  bool handlesOpen() const { return _handlesOpen; }

 private:
  void PostAudio(const std::string& event);

  bool _handlesOpen = true;
  int _frameCount = 0;
};

BOOST_DESCRIBE_STRUCT(HandleController, (), (handleAnimation, expandAudioEvent, retractAudioEvent))

#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

class Mover;

// Posts a sound on its own object while a mover's glow is full.
class MoverGlowAudioSlave : public Component {
 public:
  static constexpr float FULL_GLOW = 0.99f;

  Ref<Mover> mover;
  std::string startEvent;
  std::string stopEvent;

  void Start() override;
  // After all per-frame updates, so it reads the glow of this frame.
  void LateUpdate() override;
  void OnDestroy() override;

  bool eventActive() const { return _eventActive; }

 private:
  bool _eventActive = false;
};

BOOST_DESCRIBE_STRUCT(MoverGlowAudioSlave, (), (mover, startEvent, stopEvent))

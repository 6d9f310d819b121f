#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "movers/feedback/MoverAudio.h"

class Mover;

// Plays a second copy of a mover's sound on this component's own object.
class MoverAudioSlave : public Component {
 public:
  Ref<Mover> sourceMover;
  MoverAudio moverAudio;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
};

BOOST_DESCRIBE_STRUCT(MoverAudioSlave, (), (sourceMover, moverAudio))

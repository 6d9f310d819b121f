#pragma once

#include <boost/describe.hpp>

#include "engine/render/ParticleSystem.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Plays a particle effect, or stops it at once, or lets it die out.
class PlayParticle : public TaskNode {
 public:
  Ref<ParticleSystem> particle;  // must be set
  bool stop = false;             // force stop the particles from playing
  bool stopEmitting = false;     // wait for current particles to die and stop the particles from playing

  void OnExecute() override { Run(false); }
  // Only looping effects start: a one-shot burst replayed would show what already happened.
  void FastForwardExecute() override { Run(true); }
  std::string info() const override;

 private:
  void Run(bool fastForward);
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(PlayParticle, (), (particle, stop, stopEmitting))
}  // namespace GameLogic

#include "logic/nodes/general/PlayParticle.h"

#include "core/logging/D.h"

namespace GameLogic {

namespace {

// The system when it loops, and the same for each of its sub-emitters, all the way down.
void PlayIfLooping(ParticleSystem& system, int depth) {
  if (system.looping) system.Play(false);
  // Sub-emitters that name each other would go round for ever.
  if (depth > 16) return;
  for (const Ref<ParticleSystem>& sub : system.subEmitters)
    if (ParticleSystem* s = sub.get(); s != nullptr && s != &system) PlayIfLooping(*s, depth + 1);
}

}  // namespace

void PlayParticle::Run(bool fastForward) {
  ParticleSystem* system = particle.get();
  if (system == nullptr) {
    D::Error("Sequencer", "PlayParticle has no particle system", this);
    status = Status::Error;
    return;
  }
  if (stop || (stopEmitting && fastForward)) {
    system->Stop(true);
  } else if (stopEmitting) {
    system->StopEmitting(true);
  } else if (fastForward) {
    PlayIfLooping(*system, 0);
  } else {
    system->Play(true);
  }
  Finish();
}

std::string PlayParticle::info() const {
  const ParticleSystem* system = particle.get();
  return std::string(stop || stopEmitting ? "Stop Particle" : "Play Particle") + "\n" +
         (system != nullptr ? system->gameObject()->name : std::string());
}

}  // namespace GameLogic

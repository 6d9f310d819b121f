#include "logic/nodes/general/PlayParticle.h"

#include <algorithm>
#include <vector>

#include "core/logging/D.h"

namespace GameLogic {

namespace {

// The system when it loops, and the same for each of its sub-emitters, all the way down; each system once, so
// sub-emitters that name each other do not go round for ever.
void PlayIfLooping(ParticleSystem& system, std::vector<const ParticleSystem*>& seen) {
  if (std::find(seen.begin(), seen.end(), &system) != seen.end()) return;
  seen.push_back(&system);
  if (system.looping) system.Play(false);
  for (const Ref<ParticleSystem>& sub : system.subEmitters)
    if (ParticleSystem* s = sub.get()) PlayIfLooping(*s, seen);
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
    std::vector<const ParticleSystem*> seen;
    PlayIfLooping(*system, seen);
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

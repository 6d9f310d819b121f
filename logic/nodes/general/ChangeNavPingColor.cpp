/*
 * Sets the start colour of the tap ping's particles. Finding none is logged but does not stop the
 * script, as the node finishes either way.
 */
#include "logic/nodes/general/ChangeNavPingColor.h"

#include "core/logging/D.h"
#include "engine/render/ParticleSystem.h"
#include "world/input/NavIndicator.h"

namespace GameLogic {

void ChangeNavPingColor::OnExecute() {
  const NavIndicator* indicator = NavIndicator::Instance();
  // A missing indicator and an unset particle reference both come out as null, so one check covers
  // both.
  ParticleSystem* particles = indicator != nullptr ? indicator->panSpaceParticles.get() : nullptr;
  if (particles == nullptr)
    D::Error("Sequencer", "ChangeNavPingColor finds no tap ping with screen-space particles", this);
  else
    particles->startColor = preset == Preset::Default ? Color::white : customColor;
  Finish();
}

}  // namespace GameLogic

/*
 * Checks both references before touching anything, so a run that stops in Error leaves the
 * renderer with the material it had.
 */
#include "logic/nodes/general/ChangeMaterial.h"

#include "core/logging/D.h"

namespace GameLogic {

void ChangeMaterial::OnExecute() {
  MeshRenderer* renderer = rendererTarget.get();
  Material* material = materialToChangeTo.get();
  if (renderer == nullptr || material == nullptr) {
    D::Error("Sequencer", "ChangeMaterial needs both a renderer and a material", gameObject());
    status = Status::Error;
    return;
  }
  renderer->SetSharedMaterial(material);
  Finish();
}

}  // namespace GameLogic

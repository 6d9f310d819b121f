/*
 * Blends one renderer, or all those in the target's hierarchy, toward the end material through the
 * scene's blend service. StartBlend checks what it needs and gathers the renderers, then the Blend
 * routine starts the blends and finishes the node when they are done. A normal run and a replay
 * share this path and differ only in the seconds passed.
 */
#include "logic/nodes/general/MaterialBlendAction.h"

#include "presentation/effects/MaterialBlendService.h"

namespace GameLogic {

void MaterialBlendAction::StartBlend(float seconds) {
  GameObject* target = targetObject.get();
  if (target == nullptr || endMaterial.get() == nullptr) {
    D::Error("Sequencer", "MaterialBlendAction needs both a target object and an end material", gameObject());
    status = Status::Error;
    return;
  }
  MaterialBlendService* service = MaterialBlendService::Instance();
  if (service == nullptr) {
    D::Error("Sequencer", "MaterialBlendAction: the scene has no MaterialBlendService", gameObject());
    status = Status::Error;
    return;
  }
  std::vector<Renderer*> renderers;
  if (findAllRenderersInTargetHierarchy)
    renderers = target->GetComponentsInChildren<Renderer>();
  else if (Renderer* own = target->GetComponent<Renderer>())
    renderers.push_back(own);
  // Finish is left to the routine, so the node keeps running while the blend does.
  StartRoutine(Blend(service, std::move(renderers), seconds));
}

// The service is held as a Ref so that the wait can notice it has gone; the loop then ends and the
// node still finishes.
Routine MaterialBlendAction::Blend(Ref<MaterialBlendService> service, std::vector<Renderer*> renderers, float seconds) {
  // Every blend starts together with the same duration, so the last one's slot tells when all are done.
  int slot = -1;
  // Each call overwrites the slot, so with three renderers the wait below watches the third.
  for (Renderer* renderer : renderers) slot = service->BlendMaterial(renderer, endMaterial.get(), seconds);
  while (service.get() != nullptr && !service->HasBlendOperationFinished(slot)) co_await NextFrame{};
  Finish();
}

std::string MaterialBlendAction::info() const {
  // The label must work with no target set, so it falls back to a placeholder.
  const GameObject* target = targetObject.get();
  return "Material Blend > " + (target != nullptr ? target->name : std::string("<unknown>"));
}

}  // namespace GameLogic

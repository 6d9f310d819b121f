#include "presentation/materials/SetRenderQueue.h"

#include "engine/render/Renderer.h"

void SetRenderQueue::Awake() {
  // The authored scenes rely on waking with queue 0, not the stored value.
  if (SetQueueOnWake) SetQueue(0);
}

void SetRenderQueue::SetQueue(int newQueue) {
  queueValue = newQueue;
  for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true))
    for (Material* material : renderer->materials()) material->renderQueue = newQueue;
}

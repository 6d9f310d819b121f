/*
 * Places each child by its anchors, so the spacing follows the parent's size.
 */
#include "frontend/ui/UILinePointContainer.h"

#include "engine/ui/RectTransform.h"

void UILinePointContainer::DistributeButtonsVertically() {
  const Transform* container = pointsContaner.get();
  if (container == nullptr) return;
  const int count = container->childCount();
  for (int i = 0; i < count; ++i) {
    auto* point = container->GetChild(i)->GetComponent<RectTransform>();
    if (point == nullptr) continue;
    // Five children stand at 0, 0.25, 0.5, 0.75 and 1; a lone one stays at 0, which avoids
    // dividing by zero.
    const float height = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    point->anchorMin = Vector2(point->anchorMin.x, height);
    point->anchorMax = point->anchorMin;
    point->sizeDelta = Vector2::zero;
  }
}

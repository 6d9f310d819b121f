/*
 * Adjusts interface rectangles to the screen's safe area, one through its anchors and the other
 * through its vertical position. Both log an error and change nothing when the components they
 * need are absent.
 */
#include "frontend/ui/SafeAreaFitters.h"

#include "core/logging/D.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void SetCanvasBounds::UpdateSafeArea() {
  auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) {
    D::Error("UI", "SetCanvasBounds needs an interface rectangle", this);
    return;
  }
  const Rect safe = Screen::safeArea();
  // An unchanged area needs no work; the first call compares with the initial all-zero rectangle.
  if (safe == lastSafeArea) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Anchors are fractions of the screen: on a height of 2000, a safe area from 100 to 1900 gives
  // 0.05 and 0.95.
  rect->anchorMin = Vector2(safe.x / w, safe.y / h);
  rect->anchorMax = Vector2((safe.x + safe.width) / w, (safe.y + safe.height) / h);
  lastSafeArea = safe;
}

void SetYOffsetFromSafeArea::UpdateSafeArea() {
  auto* rect = GetComponent<RectTransform>();
  const auto* scaler = GetComponentInParent<CanvasScaler>(true);
  if (rect == nullptr || scaler == nullptr || scaler->referenceResolution.y <= 0.0f) {
    D::Error("UI", "SetYOffsetFromSafeArea needs an interface rectangle under a canvas scaler", this);
    return;
  }
  const Rect safe = Screen::safeArea();
  if (safe.y <= 0.0f) return;
  const float y = rect->anchoredPosition.y, height = rect->rect().height, pivot = rect->pivot.y;
  const float reference = scaler->referenceResolution.y;
  // With y -40, height 100, pivot 0.5 and reference 1000 the margin is 0.01; an inset of 0.05
  // gives an offset of 40, so y becomes -80.
  const float margin = std::fabs(std::fabs(y) - height * pivot) / reference;
  const float inset = safe.y / static_cast<float>(Screen::height());
  if (inset <= margin) return;
  const float offset = std::nearbyint(std::fabs(inset - margin) * reference);  // halves to even
  rect->anchoredPosition.y = -(offset + std::fabs(y));
}

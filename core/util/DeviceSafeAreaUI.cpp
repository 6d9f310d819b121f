/*
 * Turns the safe area from pixels into anchor fractions on the panel. Awake finds the panel and
 * applies the area once; later refreshes return early until the area differs from the last one
 * applied.
 */
#include "core/util/DeviceSafeAreaUI.h"

#include "engine/core/Screen.h"

namespace Keelset {

void DeviceSafeAreaUI::Awake() {
  Panel = GetComponent<RectTransform>();
  if (Panel.get() == nullptr) {
    Destroy(gameObject());
    return;
  }
  Refresh();
}

void DeviceSafeAreaUI::Refresh() {
  if (Panel.get() == nullptr) return;
  const Rect area = Screen::safeArea();
  if (area == _lastSafeArea) return;
  const int width = Screen::width();
  const int height = Screen::height();
  if (width <= 0 || height <= 0) return;
  // An area whose shape disagrees with the screen's belongs to a screen that is turning: wait for it.
  const bool areaLandscape = area.width > area.height;
  if ((areaLandscape && height > width) || (!areaLandscape && width > height)) return;
  ApplySafeArea(area);
}

void DeviceSafeAreaUI::ApplySafeArea(const Rect& area) {
  // Recorded only here, past Refresh's checks, so an area turned down while the screen rotates is
  // tried again on the next frame.
  _lastSafeArea = area;
  Rect applied = area;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  if (!ConformX) {
    applied.x = 0.0f;
    applied.width = width;
  }
  if (!ConformY) {
    applied.y = 0.0f;
    applied.height = height;
  }
  RectTransform* panel = Panel.get();
  // On a screen 2000 wide, an area with x 100 and width 1800 gives anchors 0.05 and 0.95.
  panel->anchorMin = Vector2(applied.x / width, applied.y / height);
  panel->anchorMax = Vector2((applied.x + applied.width) / width, (applied.y + applied.height) / height);
}

}  // namespace Keelset
